#pragma once
// Copies the local photos of one work order into RICODIFICA under the local photo folder, each named
// after its reading's supply point and reading date, so that they can be handed over by supply point.
// The originals stay; the database is only read.

#include "shared/windows/Esito.h"

#include <QString>
#include <QStringList>

namespace ricodifica_foto {

// "<pdr>_<yyyymmdd>_<first character of the fifth field>.jpg" from a source name
// "<work order>_<sequence>_x_x_<n...>.jpg"; empty when the name or the date does not allow it.
QString NuovoNome(const QString &nomeSorgente, const QString &pdr, const QString &dataLettura);

struct EsitoRicodifica : esiti::Esito {
    int copiate = 0, giaPresenti = 0;
    QStringList nonCopiate; // source names with the reason
    QString cartella;       // the target folder
};
// The photos "<six-digit number>*.jpg" lying in `dirFoto`/lav_<number>, copied into
// `dirFoto`/RICODIFICA/lav_<number>. A reading missing from the work order (or found twice) stops the
// run; a photo that cannot be named or copied is listed and the run goes on.
EsitoRicodifica Ricodifica(const QString &idLavorazione, const QString &numero, const QString &dirFoto);

// The procedure: the one selected work order, the question, the closing box with the counts.
void RicodificaFoto();
void Registra();

} // namespace ricodifica_foto
