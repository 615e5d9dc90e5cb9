#pragma once
// A derived work order: a new work order (or an existing one, extended) made from readings of the
// work order open in the main window. One routine runs the steps for every procedure; the options
// say how each procedure differs. The work order is made whole or not at all: the selection is
// counted before its row is made; the number, the row, the readings, the imported file and the link
// are written in one transaction, the number read under a lock that holds until it commits.

#include "shared/windows/Esito.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>

namespace derivate {

// A piece of SQL with its "?" values.
struct Sql {
    QString testo;
    QVariantList valori;
};

// The imported-file row of a new derived work order.
struct FileImportato {
    QString nome;
    QString data; // "DD/MM/YYYY"
    QString dataIn;
    QString dataOut;
    QString intestazione;
    qint64 ente = 0;
    qint64 appalto = 0;
};

// What a statement run after the copy knows of the run.
struct Contesto {
    qint64 numeroSorgente = 0;
    qint64 idSorgente = 0;
    qint64 numero = 0; // of the derived work order
    qint64 id = 0;
    qint64 fileId = 0;
};
// Further work on the copied readings, inside the run's transaction; false (logged) fails the run.
using Passo = std::function<bool(const Contesto &)>;

struct Opzioni {
    qint64 numeroSorgente = 0;
    qint64 idSorgente = 0;
    qint64 sede = 0; // the workstation's branch: the new row's `lavorazione_sede_id`

    // The derived work order: an existing one (its id) is extended, else a new one is made.
    qint64 idEsistente = 0;
    bool blocca = true;           // the number read under a lock held to the commit
    bool numeroDellaSede = false; // the highest number of the branch, not of the whole table
    QString nome;                 // of a new one
    QString dataIn, dataOut;      // `lavorazione_data_in`, `lavorazione_data_out`
    qint64 ente = 0;              // `ente` and `enti`
    bool scriviEnte = true;       // false: `ente` and `enti` keep the table's defaults
    FileImportato file;           // of a new one; an existing one takes its first reading's file
    // Each imported file of the source that holds a chosen reading is repeated under the derived
    // number (its name, header rows, client and contract), its readings pointing at the copy; no
    // `file` row is made.
    bool fileDellaSorgente = false;

    // The readings of the source (`letture` under the alias `a`, `progressivo` = the source number)
    // that the procedure takes: its further condition.
    Sql condizione;
    // Columns of `letture` never staged.
    QStringList escluse;
    // The common result reset (AzzeramentoComune) applies unless the procedure keeps more.
    bool azzeramentoComune = true;
    // Further columns reset, and columns computed from the source reading (an expression over `a`);
    // keys in lower case.
    QHash<QString, QVariant> azzera;
    QHash<QString, Sql> calcola;
    QList<Passo> dopoLaCopia;
    bool collega = true; // the source's `lavorazione_ripasso` receives the derived id
};

enum class Stato { Fatta, Vuota, Guasto };

struct Esito {
    Stato stato = Stato::Guasto;
    int fase = 0;   // where a run failed, as the procedures' messages show it
    QString errore; // the driver's text of the failure
    qint64 numero = 0;
    qint64 id = 0;
    qint64 letture = 0;
    bool nuova = false;
};

// The columns that the derived readings always get cleared, with the value they get.
const QHash<QString, QVariant> &AzzeramentoComune();

// Runs the steps. Nothing is written when the selection is empty or a step fails.
Esito Crea(const Opzioni &o);

// A new work-order row, for a procedure that gathers its readings in its own way: inside the caller's
// open transaction on the branch connection, the number read under the same lock as Crea's (held to
// the caller's commit). False (logged) when a statement fails.
struct NuovaRiga {
    qint64 sede = 0;
    bool numeroDellaSede = false;
    QString nome;
    QString dataIn, dataOut;
    qint64 ente = 0;
    bool scriviEnte = true; // `ente`
    bool blocca = true;
    bool scriviEnti = true; // `enti`, with `ente`
};
struct Numerata {
    qint64 numero = 0;
    qint64 id = 0;
};
// `primaDellaRiga` runs between the number and the row (a throw there ends the call).
bool NumeraLavorazione(const NuovaRiga &r, Numerata &n, const std::function<void()> &primaDellaRiga = {});

// The end of a procedure that made its work order: recounts it, tells "Processo concluso con
// successo" under `titolo`, logs `testoLog` with the source number for a logged-in user and lets
// the main window list the new work order.
void Concludi(const Esito &e, qint64 numeroSorgente, const QString &titolo, const QString &testoLog);

// The silent end of a procedure that made its work order: recounts it (a recount that fails is said
// as left to the next start), lets the main window list it again and closes the console.
void ConcludiEChiudi(const Esito &e);

// The phase before each step; a test stops or fails a run there (false fails the step).
inline std::function<bool(int fase)> PrimaDellaFase;

} // namespace derivate
