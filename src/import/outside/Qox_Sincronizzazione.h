#pragma once
// The QOX state synchronisation over a list of state files: each file's name gives its work order,
// its sheet is checked and every request row worked (Qox_Righe), and the report tells, file by file,
// what was refused and how many rows updated a reading, followed by the file's anomalies.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace Fuzioni {
class Avanzamento;
}

namespace qox {

struct EsitoSincronizzazione {
    bool ok = true;
    QString errore;   // why the run stopped (a lookup that could not run)
    QString rapporto; // the report as the console shows it, closing line included
};

// `file` are names inside `cartella`, worked in the order given. `ora` gives the report's times.
EsitoSincronizzazione SincronizzaStati(const QString &cartella, const QStringList &file,
                                       Fuzioni::Avanzamento *avanzamento = nullptr,
                                       const std::function<QDateTime()> &ora = {});

// The state files of a folder (".xls" in any case), in name order.
QStringList FileDiStato(const QString &cartella, const QString &modello = QStringLiteral("*.xls"));

} // namespace qox
