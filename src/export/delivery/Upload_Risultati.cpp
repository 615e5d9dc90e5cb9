/*
 * Posts a result archive to a web back end and reports success as a bool. Both entry points follow
 * one path: an Invio shows the activity window, reads the file, sends a multipart body built by
 * the Corpo... function to the address built by the matching Indirizzo... function, and restores
 * the screen on leaving. The query page is judged by the HTTP status alone, while the upload page
 * must also give an answer that MySql::RispostaOk accepts. Installation, token and base folder
 * come from main_prg globals, which have to be set beforehand.
 */
#include "export/delivery/Upload_Risultati.h"

#include "platform/Http.h"
#include "shared/files/TestoAnsi.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/windows/Attivita_Web.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QFile>

namespace esportazione {

namespace {

// The text parts of the body go out in the code page of the back end's other files.
QByteArray ansi(const QString &testo)
{
    return importazione::AdAnsi(testo);
}

// Reads a positive number of milliseconds from the PARAMETRI settings. Text that is no number, a
// value too large for int, zero and negatives all fall back to the default: "abc" or "0" for the
// connect limit gives 15000.
int millisecondi(const char *chiave, int predefinito)
{
    bool ok = false;
    const int v = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", QString::fromLatin1(chiave),
                                              QString::number(predefinito))
                      .trimmed()
                      .toInt(&ok);
    return ok && v > 0 ? v : predefinito;
}

void mostraErrore(const QString &descrizione)
{
    main_prg::MostraMessaggio("#", "Errore",
                              "Errore nel trasferire il file di spedizione sul WEB.\r\n[" + descrizione +
                                  "]\r\nContattare l'assistenza");
}

// One upload with the web activity window shown and the busy pointer set for its length.
class Invio {
public:
    // CursoreAttesa takes false to put the busy pointer on and true to take it off. Events are
    // processed at once so that the window is painted before the file is read and sent.
    explicit Invio(const QString &percorso) : finestra_("Trasferimento file sul WEB, prego attendere...", true)
    {
        finestra_.Avanza(0, 1);
        Fuzioni::CursoreAttesa(false);
        QCoreApplication::processEvents();
        main_prg::ScriviLog("Trasferimento File OUT tramite web service: " + percorso);
    }
    // Runs on each way out of the upload functions, so an early return needs no clean-up of its
    // own.
    ~Invio()
    {
        finestra_.Chiudi();
        Fuzioni::CursoreAttesa(true);
    }
    // A copy's destructor would close the window and restore the pointer while the upload still
    // ran.
    Invio(const Invio &) = delete;
    Invio &operator=(const Invio &) = delete;

    // The file's bytes; false for a blank path (nothing shown) or a file that cannot be read (shown).
    bool leggi(const QString &percorso, QByteArray &dati)
    {
        if (percorso.trimmed().isEmpty())
            return false;
        QFile f(percorso);
        if (f.open(QIODevice::ReadOnly)) {
            dati = f.readAll();
            // readAll() gives back whatever it got even when reading breaks off, so the error
            // state decides. An empty file that reads without error is accepted.
            if (f.error() == QFileDevice::NoError)
                return true;
        }
        fallisci(f.errorString());
        return false;
    }

    // Sends the body and waits for the outcome. The progress callback uses this object's window
    // and processes events, which keeps the window painted during a long transfer; the client is
    // local, so it cannot outlive that window.
    platform::HttpResult invia(const QString &indirizzo, const QByteArray &corpo, const QStringList &intestazioni)
    {
        platform::HttpClient http(TempiUploadRisultati());
        http.setProgress([this](qint64 fatto, qint64 totale) {
            finestra_.Avanza(fatto, totale);
            QCoreApplication::processEvents();
            return true;
        });
        return http.post(indirizzo, corpo, TipoUpload, intestazioni);
    }

    // The activity window and busy pointer go first, so the error box does not appear beneath
    // them.
    void fallisci(const QString &descrizione)
    {
        finestra_.Chiudi();
        Fuzioni::CursoreAttesa(true);
        mostraErrore(descrizione);
    }

private:
    Fuzioni::AttivitaSulWeb finestra_;
};

QString descrizioneRisposta(const platform::HttpResult &r)
{
    // A status of 0 means no HTTP answer arrived, so the transport error is the only description
    // there is.
    return r.status > 0 ? "risposta HTTP " + QString::number(r.status) : r.error;
}

} // namespace

QString NomeDaPercorso(const QString &percorso)
{
    // Takes the later of the two separators, so mixed paths work: "C:\out/zona.zip" gives
    // "zona.zip". Without a separator both searches return -1 and the text comes back whole.
    const qsizetype barra = qMax(percorso.lastIndexOf('\\'), percorso.lastIndexOf('/'));
    return barra < 0 ? percorso : percorso.mid(barra + 1);
}

QString IndirizzoPaginaQuery(const QString &ftpDir, qint64 lunghezza, const QString &idFile)
{
    return ftpDir + "upload_letture_zip_query.php?dim_file=" + QString::number(lunghezza) +
           "&indice_file=" + platform::encodeQueryValue(idFile);
}

// The boundary has to match the one in TipoUpload. The empty line ends the part's headers, and the
// file's bytes follow untouched; only the path is converted to the code page.
QByteArray CorpoPaginaQuery(const QString &percorso, const QByteArray &dati)
{
    QByteArray b = "--AaB03x\r\n";
    b += "Content-Disposition: attachment; name=\"userfile\"; filename=\"" + ansi(percorso) + "\"\r\n";
    b += "Content-Transfer-Encoding: binary\r\n";
    b += "Content-Type: application/zip\r\n";
    b += "\r\n";
    b += dati;
    b += "\r\n--AaB03x--";
    return b;
}

QString IndirizzoPaginaUpload(const QString &server, const QString &azienda, const QString &idFile,
                              const QString &nomeFile, const QString &sedeId)
{
    const QString valori = "?directory=" + platform::encodeQueryValue("LETTURE/" + idFile) +
                           "&file=" + platform::encodeQueryValue(nomeFile) +
                           "&sede_id=" + platform::encodeQueryValue(sedeId);
    // The final "/" is cut so that the port can follow the host: "host/" becomes
    // "host:86/fotoletture/...". The other branch appends its path directly and relies on that
    // same "/".
    if (azienda == u"NORB_PROD")
        return server.left(server.size() - 1) + ":86/fotoletture/upload_zip_multisede.php" + valori;
    return server + "fotoletture_web/upload_zip_norb2017.php" + valori;
}

// Two parts, the directory and then the file. The directory and the name repeat the values in the
// address, but unencoded, since percent-encoding belongs to the address only.
QByteArray CorpoPaginaUpload(const QString &idFile, const QString &nomeFile, const QByteArray &dati)
{
    QByteArray b = "--AaB03x\r\n";
    b += "Content-Disposition: form-data; name=\"directory\"\r\n";
    b += "\r\n";
    b += ansi("LETTURE/" + idFile) + "\r\n";
    b += "--AaB03x\r\n";
    b += "Content-Disposition: form-data; name=\"file\"; filename=\"" + ansi(nomeFile) + "\"\r\n";
    b += "Content-type: file\r\n";
    b += "\r\n";
    b += dati;
    b += "\r\n--AaB03x--";
    return b;
}

platform::Timeouts TempiUploadRisultati()
{
    return {millisecondi("timeout_connessione_ms", 15000), millisecondi("timeout_upload_risultati_ms", 600000), 60};
}

bool TRASFERISCI_FILE_LETTURE_IN_POST(const QString &idFile, const QString &percorso)
{
    Invio invio(percorso);
    QByteArray dati;
    if (!invio.leggi(percorso, dati))
        return false;
    // The length in the address is taken from the same bytes that go into the body, so the two
    // agree even if the file on disk changes meanwhile.
    const platform::HttpResult r =
        invio.invia(IndirizzoPaginaQuery(main_prg::ftp_dir, dati.size(), idFile), CorpoPaginaQuery(percorso, dati), {});
    if (!r.ok) {
        invio.fallisci(descrizioneRisposta(r));
        return false;
    }
    main_prg::ScriviLog("Risposta della pagina di caricamento: " + r.text().left(200));
    return true;
}

bool TRASFERISCI_FILE_LETTURE_IN_POST_LARAVEL(const QString &server, const QString &idFile, const QString &percorso)
{
    Invio invio(percorso);
    QByteArray dati;
    if (!invio.leggi(percorso, dati))
        return false;
    const QString nome = NomeDaPercorso(percorso);
    // The token travels only in its header, never in the address or the log.
    const platform::HttpResult r =
        invio.invia(IndirizzoPaginaUpload(server, main_prg::Azienda, idFile, nome, main_prg::Sede_id),
                    CorpoPaginaUpload(idFile, nome, dati),
                    {"Authorization: " + main_prg::TokenApi, QStringLiteral("Accept: application/json")});
    // Without a status there is no answer to log, so this case leaves before the text is read; an
    // answer with an error status is logged first and then shown.
    if (!r.ok && r.status == 0) {
        invio.fallisci(r.error);
        return false;
    }
    const QString risposta = r.text();
    main_prg::ScriviLog("Risposta del caricamento (HTTP " + QString::number(r.status) + "): " + risposta.left(200));
    if (!r.ok) {
        invio.fallisci(descrizioneRisposta(r));
        return false;
    }
    // A 2xx status is not enough here: the page can refuse the file in its text, and the text
    // decides.
    return MySql::RispostaOk(risposta);
}

} // namespace esportazione
