/*
 * Puts a picture file chosen by the operator into one of six photo slots of a reading, over HTTP
 * or FTP. CaricaFotoWeb reads the file into memory, wraps it in a multipart body and posts it to
 * the REST address when an API token is set, otherwise to the upload page. CaricaFotoFtp hands the
 * local file to the program's shared FTP connection. Both check permission and state before asking
 * anything, and give back slot 0 when the store did not confirm. The page and FTP ways then set
 * the slot's flag from here.
 */
#include "editor/photos/Foto_Carica.h"

#include "platform/Http.h"
#include "platform/UiPort.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/foto/Foto_Nomi.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Gestione_FTP.h"
#include "startup/MySql.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

namespace foto {

namespace {

// The photo is on the store, the reading does not say so: the client's file would ship without it.
const QString FlagNonScritto = QStringLiteral(
    "Attenzione! La foto è stata caricata, ma la lettura non la segna come presente: il file per l'ente la "
    "darebbe mancante. Ricaricare la foto o contattare l'assistenza");

// Percent-encodes one query value; the result is plain ASCII, so the Latin-1 conversion loses
// nothing. A space or "&" left as it is would break the address of the upload page.
QString v(const QString &s)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

// The file chosen for an upload, or empty after a cancel (said as the program says it).
QString sceltaFile(const QString &titolo)
{
    const ui::Answer a = ui::openFile(titolo, main_prg::DirIN, "*.jpg");
    const QString file = a.accepted ? a.text.trimmed() : QString();
    if (file.isEmpty())
        main_prg::MostraMessaggio("!", "File non selezionato", "Azione annullata");
    return file;
}

// Reads the whole file into *dati. readAll has no failure result of its own, so f.error() is
// checked after it; when this returns false, *dati may hold a partial read and must not be sent.
bool leggiFile(const QString &file, QByteArray *dati)
{
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        *dati = f.readAll();
        if (f.error() == QFileDevice::NoError)
            return true;
    }
    main_prg::MostraMessaggio("#", "Caricamento foto",
                              "Impossibile leggere il file " + QFileInfo(file).fileName() + " [ " + f.errorString() +
                                  " ]");
    return false;
}

// Posts with a new client, limited to TempoMassimoMs for the whole exchange. The token and the
// JSON Accept header go out only with `conToken`; the multipart type, which must name the same
// boundary as the body, goes out in both cases.
platform::HttpResult invia(const QString &indirizzo, const QByteArray &corpo, const QString &confine, bool conToken)
{
    platform::Timeouts limiti;
    limiti.totalMs = TempoMassimoMs;
    platform::HttpClient http(limiti);
    QStringList intestazioni;
    if (conToken)
        intestazioni << "Accept: application/json"
                     << "Authorization: " + main_prg::TokenApi;
    intestazioni << TipoMultipart(confine);
    return http.post(indirizzo, corpo, {}, intestazioni);
}

} // namespace

QByteArray CorpoMultipart(const QString &nomeParte, const QString &file, const QByteArray &dati, const QString &confine)
{
    const QByteArray b = confine.toLatin1();
    QByteArray corpo;
    corpo += "--" + b + "\r\n";
    corpo += "Content-Disposition: attachment; name=\"" + nomeParte.toLatin1() + "\"; filename=\"" +
             NomeFileSicuro(QFileInfo(file.trimmed()).fileName()).toLatin1() + "\"\r\n";
    corpo += "Content-Transfer-Encoding: binary\r\n";
    corpo += "Content-Type: image/jpg\r\n";
    // The empty line ends the part's headers; the photo's bytes start right after it.
    corpo += "\r\n";
    corpo += dati;
    // The line end before the closing boundary belongs to the delimiter and not to the photo, so
    // the file keeps its exact length.
    corpo += "\r\n--" + b + "--";
    return corpo;
}

// Draws two 64-bit random numbers in hexadecimal and draws again while the text occurs in the
// photo, because a boundary found among the bytes would end the part early. It must be given the
// same bytes as CorpoMultipart.
QString ConfineMultipart(const QByteArray &dati)
{
    for (;;) {
        const QString confine = "zux4" + QString::number(QRandomGenerator::system()->generate64(), 16) +
                                QString::number(QRandomGenerator::system()->generate64(), 16);
        if (!dati.contains(confine.toLatin1()))
            return confine;
    }
}

QString TipoMultipart(const QString &confine)
{
    return "Content-Type: multipart/form-data, boundary=" + confine;
}

QString IndirizzoCaricaRest(qint64 idLettura, int n)
{
    // The path is joined without a separator, so ftp_host has to end in "/".
    return main_prg::ftp_host.trimmed() + "api/client/letture/" + QString::number(idLettura) + "/photos/" +
           QString::number(n);
}

QString IndirizzoCaricaPagina(const LetturaFoto &l, int n, const QString &dataLettura, const QString &oraLettura)
{
    return main_prg::ftp_dir + "upload_foto.php?progressivo=" + QString::number(l.progressivo) +
           "&sequenza=" + QString::number(l.sequenza) + "&id_foto=" + QString::number(n) +
           "&azienda=" + v(main_prg::Azienda) + "&sede=" + v(NomeSede()) + "&data_lettura=" + v(dataLettura) +
           "&ora_lettura=" + v(oraLettura);
}

QString CartellaFtpCarica(const QString &progressivo, const QString &sequenza)
{
    // The separator follows the configured root: "/" when ftp_dir holds "http:", a backslash
    // otherwise.
    const QString sep = main_prg::ftp_dir.toLower().contains("http:") ? "/" : "\\";
    const QString seq = Sei(sequenza);
    QString cartella = "ZUX_4/foto" + sep + main_prg::Azienda.toLower() + '_' + NomeSede().toLower() + sep + "lav_" +
                       Sei(progressivo) + sep;
    // One nested folder for each of the first four digits, each with fewer zeros: 012345 gives
    // 000000, 10000, 2000 and 300. The text from Sei needs at least four characters for at(i).
    for (int i = 0; i < 4; ++i)
        cartella += seq.at(i) + QString(5 - i, '0') + sep;
    cartella.chop(1);
    return cartella;
}

QString NomeFtpCarica(const QString &progressivo, const QString &sequenza, int n, const QDateTime &quando)
{
    // The time stamp is part of the name, so a second photo for the same slot gets a name of its
    // own unless both fall in the same second.
    return Prefisso(progressivo, sequenza, QString::number(n)) + '_' + quando.toString("yyyyMMdd") + '_' +
           quando.toString("HHmmss") + ".jpg";
}

Caricamento CaricaFotoWeb(const LetturaFoto &l, const QString &stato, const SlotOccupati &occupati,
                          const QString &dataLettura, const QString &oraLettura)
{
    if (!Fuzioni::VerificaPermesso("edita"))
        return {};
    if (main_prg::Azienda == u"LINEA_BULMO") {
        main_prg::MostraMessaggio("#", "Avviso", "Funzione non abilitata");
        return {};
    }
    if (stato != u"LET" && stato != u"SPE") {
        main_prg::MostraMessaggio("#", "Avviso", "L'utenza deve essere allo stato LET o SPE");
        return {};
    }
    const ui::Answer risposta = ui::input({}, "Inserire il progressivo della foto, da 1 a 6");
    // 0 stands for a cancelled question as well as for a number SlotValido refuses.
    const int n = risposta.accepted ? SlotValido(risposta.text, 6) : 0;
    if (n == 0)
        return {};
    // Slot n sits at index n - 1. This check comes before the file is asked, so an occupied slot
    // ends the command with nothing read or sent.
    if (occupati[size_t(n - 1)]) {
        main_prg::MostraMessaggio("!", "Caricamento foto", "Attenzione! Cancellare prima la foto esistente ");
        return {};
    }
    const QString file = sceltaFile("Aggiungi foto");
    QByteArray dati;
    if (file.isEmpty() || !leggiFile(file, &dati))
        return {};

    // The token alone picks the back end, and `rest` then has to steer address, part name, headers
    // and the reading of the answer together.
    const bool rest = !main_prg::TokenApi.isEmpty();
    const QString confine = ConfineMultipart(dati);
    const QString indirizzo =
        rest ? IndirizzoCaricaRest(l.idLettura, n) : IndirizzoCaricaPagina(l, n, dataLettura, oraLettura);
    const platform::HttpResult r =
        invia(indirizzo, CorpoMultipart(rest ? "photo" : "userfile", file, dati, confine), confine, rest);
    // Logged before the outcome is judged, so a failed upload leaves a trace too; a long answer is
    // cut to 200 characters.
    main_prg::ScriviLog("Caricamento foto " + QString::number(n) + " lettura " + QString::number(l.idLettura) + ": " +
                        (r.ok ? r.text().left(200) : r.error));
    // The REST interface says its outcome by the status; the page by an "OK" in its answer.
    const bool riuscito = rest ? r.ok : r.ok && MySql::RispostaOk(r.text());
    if (!riuscito) {
        main_prg::MostraMessaggio("#", "Caricamento foto",
                                  "Caricamento foto non andato a buon fine o funzione non abilitata");
        return {};
    }
    Caricamento c;
    c.n = n;
    if (rest) {
        c.foto = DaIndirizzo(IndirizzoFotoLetturaWeb(l.idLettura, QString::number(n), 1),
                             {"Authorization: " + main_prg::TokenApi});
    } else {
        // The photo to show is built from the store's address and not from the bytes just read.
        c.foto = DaIndirizzo(IndirizzoFotoFtp({}, l.progressivo, l.sequenza, QString::number(n), 1));
        // A failed flag changes only the message: the photo is already on the store, so the slot
        // is still handed back.
        if (ImpostaFlag(l, {{n, 1}}))
            main_prg::MostraMessaggio("i", "Caricamento foto", "Finito");
        else
            main_prg::MostraMessaggio("#", "Caricamento foto", FlagNonScritto);
    }
    LogUtente("Edita Lettura-Carica foto", "Caricata foto - pdr: " + l.pdr + " lav.: " + QString::number(l.progressivo),
              l);
    return c;
}

int CaricaFotoFtp(const LetturaFoto &l, const QString &stato, const QDateTime &quando)
{
    if (!Fuzioni::VerificaPermesso("edita"))
        return 0;
    if (stato != u"LET") {
        main_prg::MostraMessaggio("#", "Upload nuova foto", "L'upload è permesso solo per le utenze in stato = LET");
        return 0;
    }
    const QString file = sceltaFile("Upload foto");
    if (file.isEmpty())
        return 0;
    // A cancel gives 0 as well, and so ends in the same message as a number outside 1 to 6.
    const ui::Answer risposta = ui::input({}, "In quale posizione deve essere salvata la foto?");
    const int n = risposta.accepted ? SlotValido(risposta.text, 6) : 0;
    if (n == 0) {
        main_prg::MostraMessaggio("#", "Errore posizione foto", "Valori ammessi da 1 a 6");
        return 0;
    }
    const QString progressivo = QString::number(l.progressivo), sequenza = QString::number(l.sequenza);
    const QString nome = NomeFtpCarica(progressivo, sequenza, n, quando);
    // The folder is opened first, because upload and exists below are given the bare file name.
    Gestione_FTP::ApriFtp(CartellaFtpCarica(progressivo, sequenza));
    // The test below stops at its first failure: no transfer without a connection, and no look for
    // the file after a failed transfer.
    platform::FtpSession &ftp = *Gestione_FTP::ConnessioneFtp;
    // The flag waits for the server: the file must be there after the transfer.
    if (!Gestione_FTP::FtpConnesso || !ftp.upload(file, nome) || !ftp.exists(nome)) {
        main_prg::MostraMessaggio("#", "Errore Upload", "Errore upload foto [" + ftp.lastError() + "]");
        return 0;
    }
    if (ImpostaFlag(l, {{n, 1}}))
        main_prg::MostraMessaggio("i", "Upload foto", "Foto caricata");
    else
        main_prg::MostraMessaggio("#", "Upload foto", FlagNonScritto);
    // Returned even when the flag could not be written, since the file is on the server by now.
    return n;
}

} // namespace foto
