#pragma once
// The list of planned visits that the client FELSORBI receives for its pre-notices: for a period, each
// customer waiting for a notice with the day and the hours of the reader's visit, as a ";" file in
// the program folder.

#include "import/sidefiles/Aggiornamento.h"

#include <QDate>
#include <optional>

namespace file_ente {

// A typed day "GG/MM/AAAA": exactly ten characters and a real calendar day. Else the message to show.
struct GiornoDigitato {
    std::optional<QDate> giorno;
    QString rifiuto;
};
GiornoDigitato GiornoDelPeriodo(const QString &risposta, const QString &nonValida);

// The work order's client must be FELSORBI ("Ente non abilitato").
esiti::Esito EnteFelsorbi(const Lavorazione &lav);

// The file's name for the day it is made on ("servizio20lettura20sicura_28_12_2026.csv").
QString NomeFileFelsorbi(const QDate &oggi);

struct EsitoFelsorbi : EsitoFile {
    QString percorso; // the file written
};
// Writes the file into `cartella` (replacing one of the same day): the heading, then one line per
// reserved reading of the work order waiting for a notice and planned from `primo` to `ultimo`.
EsitoFelsorbi FilePreavvisiFelsorbi(const Lavorazione &lav, const QDate &primo, const QDate &ultimo,
                                    const QString &cartella, const QDate &oggi);

} // namespace file_ente
