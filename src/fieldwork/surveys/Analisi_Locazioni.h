#pragma once
// The location survey check of one work order: every read meter whose surveyed location differs
// from the one surveyed at its previous visit, with the locations of its two previous visits (the
// readings of the same service point in earlier work orders), and the correction of a location.

#include <QList>
#include <QString>
#include <QStringList>

namespace campo {

struct RigaAnalisiLocazioni {
    QString sequenza, appalto_id, terminale, letturista, pdr, matricola, ubicazione;
    QString lav2, locazione2, lav1, locazione1; // the second previous and the previous visit
    QString lav, dato_rilevato;                 // the analysed work order and the location now
};

// The rows of the check, in the readings' order. False with `errore` when the query failed.
bool AnalizzaLocazioni(const QString &lavorazioneId, QList<RigaAnalisiLocazioni> &righe, QString &errore);
// True when a row is listed: some previous visit surveyed a location and the previous one differs
// from the location surveyed now.
bool LocazioneDaVerificare(const RigaAnalisiLocazioni &r);
// A surveyed location as the grid shows it: its description, or the value itself when not a number.
QString NomeLocazione(const QString &valore);
// Writes the location `locazione` (a catalogue id) into the reading of the work order.
bool CorreggiLocazione(const QString &lavorazioneId, const QString &sequenza, int locazione);

// Keys and headings of the grid's 13 columns.
const QStringList &ChiaviAnalisiLocazioni();
const QStringList &IntestazioniAnalisiLocazioni();

} // namespace campo
