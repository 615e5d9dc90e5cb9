#pragma once
// The shared FTP connection of the program: the account is chosen by the installation and by the
// remote folder asked for; callers transfer files on `ConnessioneFtp` once it is open.

#include "platform/Ftp.h"
#include "platform/Outcome.h"

#include <QString>
#include <memory>

namespace Gestione_FTP {

inline std::unique_ptr<platform::FtpSession> ConnessioneFtp = std::make_unique<platform::FtpSession>();
inline bool FtpConnesso = false;

// Host, account and path chosen for a remote path (the marker of another exchange area removed).
struct Scelta {
    QString host;
    QString utente;
    QString password;
    QString percorso;
    bool primaLettureOFoto = false;
    bool passivo = true;
};
Scelta ScegliAccount(const QString &azienda, const QString &percorso);

// Opens the shared session in the folder of `percorso`: FtpConnesso only when the session is
// logged in and stands in that folder.
void ApriFtp(const QString &percorso);
// Enters a remote folder (relative to the current one), reconnecting once when the change fails.
platform::Outcome CambiaCartellaFtp(const QString &cartella);
void ChiudiFtp();
void ApriFtpOggetto(std::unique_ptr<platform::FtpSession> &ftp, const QString &host, const QString &utente,
                    const QString &password, const QString &cartella);
platform::Outcome CambiaCartellaFtpOggetto(platform::FtpSession &ftp, const QString &cartella);

} // namespace Gestione_FTP
