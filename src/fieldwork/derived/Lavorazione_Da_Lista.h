#pragma once
// A work order for revisits or checks from a list of meters: each row of a client spreadsheet names a
// meter (PDR, serial) and the work order in which it was read; those readings, cleared, make a new
// work order in the list's order. Whole or nothing: the readings are gathered in a scratch table of
// the run's connection, then number, work order, imported file and copy commit together.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Fuzioni {
class Avanzamento;
}

namespace lista_contatori {

// One row of the list: its sequence number (from 1 at the first data row, skipped rows included)
// and its three cells. A row with an empty cell, or a PDR or work-order number that is not a whole
// number, names no reading (`valida` false).
struct Riga {
    qint64 sequenza = 0;
    quint64 pdr = 0;
    QString matricola;
    quint64 numero = 0;
    bool valida = false;
};

// A code of the list read as a number, so that leading zeros do not matter; nothing for a text that
// is not a whole number of 64 bits at most.
std::optional<quint64> Numero(const QString &testo);

// The data rows: row 0 is a header when its first cell is "PDR" or not a number.
QList<Riga> Righe(const QList<QStringList> &foglio);

struct Esito : esiti::Esito {
    qint64 numero = 0; // of the new work order
    qint64 letture = 0;
    qint64 righe = 0;      // the meters the list names (valid rows, each once)
    QString scratch;       // the scratch table's name, also the imported file's
    bool occupato = false; // the branch already held readings under the new number
};

// Gathers the readings the rows name, and makes the new work order named `nome` (double quotes
// removed) in the workstation's branch `sede`. Nothing is left when it fails: no work order, no file
// row, no scratch table.
Esito CreaDaLista(const QList<Riga> &righe, const QString &nome, qint64 sede,
                  Fuzioni::Avanzamento *avanzamento = nullptr);

// Runs just before the run commits (tests hold or stop a run there).
inline std::function<void()> PrimaDelCommit;

// The console's procedure: the list chosen in the file dialog, the name asked, the run, its message,
// and the main window's work-order list refreshed.
void CreaNuovaLavDaPdrinExcel();

} // namespace lista_contatori
