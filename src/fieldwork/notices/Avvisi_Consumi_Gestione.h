#pragma once
// The loaded anomalous-consumption notices of SOMBREL_SPA: the filter lists, the search, the change
// of state of chosen rows, the launch of the notices page and the take-over of the outcomes.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace avvisi_consumi {

// The states by their place (1, 2, 3); 0 in a filter is every state.
QString TestoStato(int posizione);

// "DITTE", "SEDI" or "NOMEFILE": the distinct values of the list's column; nullopt for another
// list or when the statement failed.
std::optional<QStringList> ValoriFiltro(const QString &lista);

struct Filtri {
    std::optional<QString> ditta, sede, nomeFile;
    int stato = 0;
};
struct Tabella : esiti::Esito {
    QStringList colonne;
    QList<QStringList> righe;
};
Tabella Cerca(const Filtri &f);

// The rows of these ids take the state; the rows changed, or -1 when the statement failed.
int CambiaStato(const QList<qint64> &ids, int posizione);

// The sending page of the notices still to send, under the installation's web address.
QString IndirizzoLancioSombrel(const QString &ftpDir);

} // namespace avvisi_consumi
