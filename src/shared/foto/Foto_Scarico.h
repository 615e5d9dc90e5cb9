#pragma once
// Copying one photo of a reading to a local file: from a local copy the caller knows, from the
// installation's network folder (VOBY), or the newest matching file on the firm's FTP server. The
// FTP connection is kept between calls, and each call lists the reading's folder once.

#include <QString>
#include <QStringList>

#include <optional>

namespace foto {

// The newest of the FTP names that start with `prefisso`, by their date and time parts (a
// five-digit time counts as with a leading zero); names without those parts are passed over.
// Ties keep the earlier name. nullopt when none matches.
std::optional<QString> NomeFtpPiuRecente(const QStringList &nomi, const QString &prefisso);

// The reading's folder on the firm's FTP tree: "foto/" + installation + "_" + branch + "/lav_" LAV6
// "/" + the sequence folders.
QString CartellaFtpLettura(const QString &progressivo, const QString &sequenza);

} // namespace foto

namespace Fuzioni {

// Copies photo `numero` of a reading into `cartella`/`nome` (the folder is created). True only
// when the file was written; a photo not found or an error is said and gives false.
bool DOWNLOAD_FOTO_FTP(const QString &progressivo, const QString &sequenza, const QString &numero,
                       const QString &cartella, const QString &nome, const QString &extra1 = {},
                       const QString &extra2 = {}, const QString &extra3 = {}, const QString &sorgente = {});

// Closes the FTP connection kept between downloads.
void ChiudiFtpFoto();

} // namespace Fuzioni
