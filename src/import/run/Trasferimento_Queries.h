#pragma once
// The hand-over of a statements file to the installation's web back end: zipped or not, placed in a
// local folder the back end serves, sent by FTP or by the multipart upload, then run by the back
// end's import page, whose answer is judged. Used when the transfer mode is "backend".

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace importazione {

// The four names of a run's statements file.
struct NomiQueries {
    QString sql; // NOME_FILE_QUERIES: the statements file, in DirIN "QUERIES/"
    QString mem; // NOME_FILE_QUERIES_MEM: its name alone
    QString zip; // NOME_FILE_QUERIES_ZIP: its zip (or the statements file, for installations that send it plain)
    QString web; // NOME_FILE_QUERIES_WEB: the name on the back end (".zip")
};
// "LAV_" number "_" branch "_" workstation "_" yyyyMMdd_hhmmss "." and the extensions.
NomiQueries NomiFileQueries(qint32 numero, const QDateTime &quando);

// Local mode: `ftp_dir` is a folder of this machine (an absolute path or a file: URL).
bool ModalitaLocale(const QString &ftpDir);

// The multipart upload's body around the file's bytes, byte for byte as the back end receives it.
QByteArray TestaMultipart(const QString &percorsoLocale);
QByteArray CodaMultipart();
inline constexpr const char *TipoMultipart = "multipart/form-data, boundary=AaB03x";

// The import page's address for the installation (values percent-encoded) and the same with the
// password masked, for the log.
QString IndirizzoPaginaImportazione(const NomiQueries &nomi, bool locale, QString *perLog = nullptr);

// Uploads the file with the multipart body to "upload_zip_query.php": true when the page answered
// with a 2xx status and a text holding "OK".
bool TRASFERIMENTO_QUERIES_SUL_WEB_WS(const QString &file);

// Places the statements file for the back end and has its import page run it. False, logged, when
// the file was not placed or sent, when the page could not be reached in time, or when its answer
// holds "ERROR" (shown to the operator): then nothing of the file is to be taken as imported.
bool TRASFERIMENTO_QUERIES_SUL_WEB(NomiQueries &nomi);

} // namespace importazione
