#pragma once
// The result files posted to the installation's web back end in one multipart POST: to its query
// page, or to the upload page of a back end named by the caller with the installation's API token.
// An upload counts as done only on the back end's success answer: a 2xx status (and, for the upload
// page, "OK" in the answer); a time-out or any other status is a failure, shown and logged.

#include "platform/Transfer.h"

#include <QByteArray>
#include <QString>

namespace esportazione {

// The multipart boundary of every upload and the header value that announces it.
inline constexpr const char *ConfineUpload = "AaB03x";
inline constexpr const char *TipoUpload = "multipart/form-data, boundary=AaB03x";

// The text of a path after its last "\" (or "/"); the whole path when it holds none.
QString NomeDaPercorso(const QString &percorso);

// The query page's address and body: the length and the imported file's id in the address, the file
// announced by its full path.
QString IndirizzoPaginaQuery(const QString &ftpDir, qint64 lunghezza, const QString &idFile);
QByteArray CorpoPaginaQuery(const QString &percorso, const QByteArray &dati);

// The upload page's address on the back end `server` (scheme, host, final "/"); "NORB_PROD" has its
// page on port 86. Values are percent-encoded.
QString IndirizzoPaginaUpload(const QString &server, const QString &azienda, const QString &idFile,
                              const QString &nomeFile, const QString &sedeId);
QByteArray CorpoPaginaUpload(const QString &idFile, const QString &nomeFile, const QByteArray &dati);

// Connect and total limits of a result upload (settings timeout_connessione_ms and
// timeout_upload_risultati_ms, 15 s and 10 minutes by default).
platform::Timeouts TempiUploadRisultati();

// Posts the file to the query page `ftp_dir` "upload_letture_zip_query.php".
bool TRASFERISCI_FILE_LETTURE_IN_POST(const QString &idFile, const QString &percorso);
// Posts the file to the upload page of `server`; true when the back end answered "OK".
bool TRASFERISCI_FILE_LETTURE_IN_POST_LARAVEL(const QString &server, const QString &idFile, const QString &percorso);

} // namespace esportazione
