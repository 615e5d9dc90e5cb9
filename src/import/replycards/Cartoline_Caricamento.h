#pragma once
// The card's images become photos 1 (front) and 2 (back) of the card reading: uploaded to the firm's
// FTP server into the reading's photo folder, which the web back end creates when it is missing.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace cartoline {

// The levels of the photo folder of a card reading, in order: "web", "ZUX_4" (other installations
// than GPS and ZAQ_METERS), "foto", installation_branch (lower case), "lav_" + six digits, and four
// levels from the sequence number.
QStringList LivelliCartellaFoto(const QString &azienda, const QString &sede, const QString &progressivo,
                                const QString &sequenza);
// The back end's separator: "/" when its base address holds "http:", "\" otherwise.
QString SeparatoreFoto(const QString &ftpDir);
// The remote name of photo `n`: LAV6_SEQ6_n_yyyymmdd_hhnnss_1.jpg, from one reading of the clock.
QString NomeFotoCartolina(const QString &progressivo, const QString &sequenza, int n, const QDateTime &quando);
// The folder-creation request: the base address + "crea_path_foto.php?" and the keys azienda,
// lavorazione, p1 to p4 (the levels after "foto").
QString RichiestaCreaCartella(const QString &ftpDir, const QStringList &livelli);

// What an upload reports on the entry window.
struct AvvisiCaricamento {
    std::function<void(const QString &)> stato;       // the status line
    std::function<void(const QString &)> avanzamento; // the upload label
};

// Enters the photo folder on the shared FTP connection, having the back end create it when needed;
// the folder (levels joined by the installation's separator), or empty after the message.
QString Genera_Percorso_Ftp_CARTOLINE(const QString &progressivo, const QString &sequenza,
                                      const AvvisiCaricamento &avvisi = {});
// Uploads one image as photo `n` of the card reading; the local JPEG is deleted once it is on the
// server. False, after the message, when it is not on the server.
bool UPLOAD_FOTO_FTP(const QString &immagine, const QString &progressivo, const QString &sequenza, int n,
                     const AvvisiCaricamento &avvisi = {});

// Time limit of the back end's page.
inline int TempoMassimoPaginaMs = 30000;

} // namespace cartoline
