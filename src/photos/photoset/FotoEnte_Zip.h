#pragma once
// The zips of a local photo set: the tranches cut while the run goes on (their photos moved into a
// folder of their own), and the final zip of the clients that receive one, in pieces of 3,499 photos
// packed together into one "_totale.zip" when the set is larger.

#include "shared/windows/Esito.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace foto {

inline constexpr int FotoPerZip = 3499;

// What the zips tell the user on the way ("Creazione ZIP - Inserimento foto 3").
using AvanzamentoZip = std::function<void(const QString &)>;

// The name of the final zip of pair key `chiave`, empty when the pair receives none.
QString NomeZipFinale(const QString &chiave, const QString &nome_file, const QDateTime &adesso);

// Packs the photos of `cartella` (ending with its separator) into tranche `numero` + 1 (`numero`
// grows) named after `zipNome`, then moves them into the tranche's folder, whether the zip was
// written or not. The error message of a zip that failed; throws interruzioni::Guasto when the
// tranche folder exists already or cannot be made.
esiti::Esito ZippaTranche(const QString &cartella, const QString &zipNome, qint32 &numero,
                          const AvanzamentoZip &avanzamento);

struct EsitoZipFinale {
    QString nome;                 // the zip the client receives, empty when none or not made
    QList<esiti::Esito> messaggi; // in the order they are shown
};
// Packs the photos of `cartella` into the final zip named `nome` (see NomeZipFinale); `invio` is the
// run's tranche count, which the failure messages name. `lettureTesto` adds the readings files to
// the total of a set packed in pieces.
EsitoZipFinale ZippaCartellaDestinazione(const QString &cartella, const QString &nome, qint32 invio, bool lettureTesto,
                                         const AvanzamentoZip &avanzamento);

} // namespace foto
