#pragma once
// One installation's arrears activities: the readings of the imported work order move into the
// fixed work order of their activity class.

#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace importazione {

struct ClasseMorosita {
    QStringList codici;
    qint32 progressivo = 0;
    qint64 lavorazione_id = 0;
    qint32 indice_file = 0;
    qint32 appalto_id = 0;
    qint32 codice_ente = 0;
    QString periodicita; // empty: unchanged
};

// The split table: the installation's setting PARAMETRI "split_jux_morosita" (JSON), or the table the
// installation was built with.
QList<ClasseMorosita> TabellaSplitMorosita();

struct EsitoSplit {
    qint32 spostate = 0;
    qint32 duplicate = 0;
};
// Moves the readings; shows "Esito caricamento" and gives the counts in `esito`. False, after the error
// message, when nothing was moved for a failure.
platform::Outcome split_jux_morosita(qint32 progressivo, EsitoSplit &esito,
                                     const QList<ClasseMorosita> &classi = TabellaSplitMorosita());

} // namespace importazione
