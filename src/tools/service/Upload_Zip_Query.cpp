#include "tools/service/Upload_Zip_Query.h"

#include "platform/Http.h"
#include "platform/UiPort.h"
#include "platform/Zip.h"
#include "shared/files/TestoAnsi.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/migration/Seguito_Travaso.h"
#include "tools/service/Risposta_Pagina.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace servizio {

namespace {

const char *const Titolo = "Upload a file";
constexpr int VociMostrate = 20;

QString elencoVoci(const QStringList &voci)
{
    QString testo = voci.mid(0, VociMostrate).join("\n");
    if (voci.size() > VociMostrate)
        testo += "\n... e altri " + QString::number(voci.size() - VociMostrate);
    return testo;
}

bool leggiArchivio(const QString &percorso, QByteArray &byte)
{
    QFile f(percorso);
    if (!QFileInfo(percorso).isFile() || !f.open(QIODevice::ReadOnly)) {
        main_prg::MostraMessaggio("#", Titolo, "Impossibile leggere il file " + percorso);
        return false;
    }
    byte = f.readAll();
    return true;
}

// Sent only when the page answered with a body: the file named in every failure.
EsitoUpload mostraRisposta(const QString &percorso, const platform::HttpResult &r)
{
    EsitoUpload e{RispostaAccettata(r), r.status, r.innerBodyText().trimmed()};
    const QString risposta = e.risposta.left(2000);
    if (e.inviato)
        main_prg::MostraMessaggio("", Titolo,
                                  "Risposta del server (HTTP " + QString::number(r.status) + "):\n" + risposta);
    else
        main_prg::MostraMessaggio("#", Titolo,
                                  "Invio di " + percorso + " non riuscito [" + MotivoRifiuto(r) + "]\n" + risposta);
    return e;
}

} // namespace

QByteArray CorpoUploadZip(const QString &percorsoDigitato, const QByteArray &archivio)
{
    QByteArray corpo;
    corpo += "--AaB03x\r\n";
    corpo += "Content-Disposition: attachment; name=\"userfile\"; filename=\"" +
             importazione::AdAnsi(percorsoDigitato) + "\"\r\n";
    corpo += "Content-Transfer-Encoding: binary\r\n";
    corpo += "Content-Type: application/zip\r\n";
    corpo += "\r\n";
    corpo += archivio + "\r\n";
    corpo += "--AaB03x--";
    return corpo;
}

QString IndirizzoUploadZip(const QString &pagina, qint64 dimensione)
{
    return pagina + "?dim_file=" + QString::number(dimensione);
}

QString PaginaUploadZip()
{
    return migrazione::PaginaZux4("PaginaUploadZip", "upload_zip_query.php");
}

bool ControllaArchivioUpload(const QString &percorso, QStringList &voci, QString &errore)
{
    platform::ZipReader zip(percorso);
    if (!zip.open()) {
        errore = "Il file non è un archivio zip leggibile [" + zip.errorString() + "]";
        return false;
    }
    voci.clear();
    for (const platform::ZipEntry &v : zip.entries()) {
        if (!platform::ZipReader::isSafeEntryName(v.name)) {
            errore = "L'archivio contiene un nome che esce dalla sua cartella: " + v.name;
            return false;
        }
        if (!v.isFolder)
            voci << v.name;
    }
    if (voci.isEmpty()) {
        errore = "L'archivio non contiene file";
        return false;
    }
    return true;
}

EsitoUpload UploadZipQuery(const QString &pagina, const platform::Timeouts &tempi)
{
    // The old workstation proposed c:\dorvasco_piombature_mobile.zip.
    const ui::Answer a = ui::input(Titolo, "Image File Name:", QDir::home().filePath("dorvasco_piombature_mobile.zip"));
    const QString percorso = a.text.trimmed();
    if (!a.accepted || percorso.isEmpty())
        return {};
    QByteArray archivio;
    if (!leggiArchivio(percorso, archivio))
        return {};
    QStringList voci;
    QString errore;
    if (!ControllaArchivioUpload(percorso, voci, errore)) {
        main_prg::MostraMessaggio("#", Titolo, errore);
        return {};
    }
    if (!main_prg::MostraMessaggio("?", Titolo,
                                   "Inviare " + percorso + " (" + QString::number(archivio.size()) + " byte) a " +
                                       pagina + "? Il server eseguirà le istruzioni dei file:\n" + elencoVoci(voci)))
        return {};
    platform::HttpClient http(tempi);
    return mostraRisposta(percorso, http.postFile(IndirizzoUploadZip(pagina, archivio.size()), percorso,
                                                  CorpoUploadZip(percorso, archivio), TipoUploadZip,
                                                  {"Content-Type: " + QString(TipoUploadZip)}));
}

} // namespace servizio
