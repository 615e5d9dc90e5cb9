#pragma once
// The manual upload of a zipped statement file to the server page that runs it: the archive is
// looked at and the upload confirmed before anything is sent, and the server's answer is shown.

#include "platform/Transfer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace servizio {

// The page's content type, with the comma before the boundary that the page has always received.
inline constexpr const char *TipoUploadZip = "multipart/form-data, boundary=AaB03x";

// The body built by hand, so that its bytes stay those the page reads: the part `userfile` with the
// path as typed (text parts in the ANSI code page) and the archive's bytes unchanged.
QByteArray CorpoUploadZip(const QString &percorsoDigitato, const QByteArray &archivio);
// The page followed by "?dim_file=" and the archive's size.
QString IndirizzoUploadZip(const QString &pagina, qint64 dimensione);
// The installation's upload page (setting SERVIZIO/PaginaUploadZip, from the server's address).
QString PaginaUploadZip();

// The entry names of an archive about to be sent; false with the reason when it is not a readable
// zip, holds no file, or names an entry that would land outside the folder it is extracted into.
bool ControllaArchivioUpload(const QString &percorso, QStringList &voci, QString &errore);

struct EsitoUpload {
    bool inviato = false; // the page answered with a 2xx status and a body
    int status = 0;
    QString risposta;
};

// The command: asks the path, checks the archive, confirms, sends and shows the answer.
EsitoUpload UploadZipQuery(const QString &pagina, const platform::Timeouts &tempi = {});

} // namespace servizio
