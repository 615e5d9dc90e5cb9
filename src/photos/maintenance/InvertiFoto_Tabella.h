#pragma once
// The swap of two readings' photos kept as records of the photo table: the records of A go to B and
// those of B to A, with the readings' photo flags 1 to 3, in one transaction; then the copies the
// back end published on its FTP tree are removed, so that it publishes them again.

#include "shared/windows/Esito.h"

#include <QDateTime>
#include <QString>

namespace foto {

struct ScambioTabella {
    QString idLavorazione, progressivo, sequenzaA, sequenzaB;
    QDateTime adesso;
};

// Both sequences must be numbers.
esiti::Esito ControllaSequenzeTabella(const QString &sequenzaA, const QString &sequenzaB);
// The swap in the database, all of it or nothing: refused when the two sequences are not two readings
// of the work order, or when the table holds fewer records than the flags of their photos 1 to 3.
// The flags swapped are those the readings hold when the swap locks them.
esiti::Esito ScambiaInTabella(const ScambioTabella &s);

// The reading's folder on the back end's FTP tree and the names of its photo files there.
QString CartellaFtpFotoLettura(const QString &azienda, const QString &sedeNome, const QString &progressivo,
                               const QString &sequenza);
QString PrefissoFtpFotoLettura(const QString &progressivo, const QString &sequenza);
// The FTP host: `ftp_host` without "http:" and without any "/".
QString HostFtpFoto(const QString &ftpHost);

// A new session on the back end's FTP server becomes the program's shared one; false when it could
// not log in (logged, without the account).
bool ApriFtpFoto();
// Removes the reading's photo files from the FTP tree through the shared session; the number
// removed, or -1 when the folder could not be entered or listed.
int CANCELLA_FOTO_FTP(const QString &progressivo, const QString &sequenza);

} // namespace foto
