#pragma once
// The call centre's search of a customer's readings across every work order of the branch, the
// customer's latest readings, and the self-reading a customer gives by telephone.

#include "shared/windows/Esito.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace archivio {

// The keys of the results grid, in column order; of the first nine the sequence alone is hidden.
const QStringList &ChiaviRisultati();
const QStringList &IntestazioniRisultati();
bool ColonnaVisibile(int colonna);
// The headers of the history grid.
const QStringList &IntestazioniStorico();
inline constexpr int MassimoRisultati = 50;

struct Ricerca {
    QString ente;                                       // ente_id of the chosen client
    QString localita, codiceUtente, matricola, cognome; // trimmed
    QString lavorazioneMinima;                          // lavorazione_id, empty for no lower bound
};

// Searches the readings: `righe` receives one line per reading (the grid's columns), in the order
// the grid lists them (lowest work order at the top). A refusal says why (missing client or
// filters, too many rows, none).
esiti::Esito Cerca(const Ricerca &r, bool filtriVuoti, QVector<QStringList> &righe);

// The three readings of the customer with the highest sequence, for the history grid.
QVector<QStringList> UltimeLetture(const QString &ente, const QString &codiceUtente, const QString &pdr,
                                   const QString &matricola);

// Stores the reading a customer gave as the self-reading of the opened row (`celle` by key, as the
// search read them). Needs the editing right; a shipped reading is refused.
esiti::Esito SalvaAutolettura(const QHash<QString, QString> &celle, const QString &ente, const QString &lettura,
                              const QString &nota);

} // namespace archivio
