/*
 * Sends result files to an FTP server one at a time. PUBBLICA_FILE_OUT_SUL_WEB splits the list and
 * gives it to a Trasferimento, whose invia asks CartellaScambioFtp for folder and renaming,
 * uploads, compares the size on the server and only then deletes the local file. The connection is
 * the global one of Gestione_FTP, opened and closed again for each file. Failures pass through
 * fallisci, which closes up, records the error and makes esegui stop.
 */
#include "export/delivery/Ftp_Scambio.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Attivita_Web.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/Gestione_FTP.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace esportazione {

namespace {

// Installations that share one folder rule in CartellaScambioFtp, where TRUMELA joins them with a
// path prefix for one client.
const QStringList gruppoNorb = {"ZAQ_METERS", "DORVASCO", "DORVASCO_TEST", "GPS", "NORB"};

CartellaScambio cartella(const QString &c, const QString &da = {}, const QString &a = {})
{
    return {CartellaScambio::Tipo::Cartella, c, da, a, {}};
}

CartellaScambio nessuna(const QString &perche)
{
    return {CartellaScambio::Tipo::Nessuna, {}, {}, {}, perche};
}

// The zip archive in place of the plain file, by which plain file the folder takes.
CartellaScambio zipDi(const QString &c, const QString &locale, bool csvPrima)
{
    // The tests look anywhere in the path and the first match wins. "a.csv" becomes "a.zip" only
    // with csvPrima; without it the last line looks for ".xls", finds none and the name stays
    // "a.csv".
    if (locale.contains(".hst"))
        return cartella(c, ".hst", ".zip");
    if (csvPrima && locale.contains(".csv"))
        return cartella(c, ".csv", ".zip");
    return cartella(c, ".xls", ".zip");
}

// Changes names only and compresses nothing: the archive must already exist under the new name, or
// invia stops at its file check.
QString sostituito(QString testo, const CartellaScambio &c)
{
    return c.da.isEmpty() ? testo : testo.replace(c.da, c.a);
}

void mostraErrore(const QString &descrizione)
{
    main_prg::MostraMessaggio("#", "Errore",
                              "Errore nel trasferire il file di spedizione sul WEB.\r\n[" + descrizione +
                                  "]\r\nContattare l'assistenza");
}

// The server's size of a file of the current folder; -1 when it is not there, -2 when the server
// cannot say (no MLSD) but lists the name.
qint64 dimensioneRemota(platform::FtpSession &ftp, const QString &nome)
{
    // A detailed listing settles the matter: a folder of the same name does not count, and a
    // missing name is -1. The plain name check is only for servers that give no such listing.
    if (const auto voci = ftp.listDetailed()) {
        for (const platform::FtpEntry &e : *voci)
            if (!e.isDir && e.name == nome)
                return e.size;
        return -1;
    }
    return ftp.exists(nome) ? -2 : -1;
}

// Serves one list: the constructor opens the progress window, esegui closes it, and the outcome
// gathers in esito_ along the way.
class Trasferimento {
public:
    Trasferimento(const QString &idFile, const QString &cliente)
        : idFile_(idFile), cliente_(cliente), finestra_("Trasferimento file sul WEB, prego attendere...", true)
    {
        finestra_.Avanza(0, 1);
        Fuzioni::CursoreAttesa(false);
        // Lets the window be painted before the transfer keeps this thread busy.
        QCoreApplication::processEvents();
        main_prg::ScriviLog("Trasferimento File OUT su FTP: ");
    }

    EsitoConsegna esegui(const QList<VoceFtp> &voci)
    {
        for (qsizetype i = 0; i < voci.size(); ++i) {
            if (!invia(voci[i].locale, voci[i].remoto)) {
                // corrente_ is used because invia may have renamed the path or moved on to a
                // companion file. Later entries were never tried, so they are listed under their
                // original paths: if the second of three fails, the list holds the second's
                // current path and the third's given one.
                esito_.nonConsegnati << corrente_;
                for (qsizetype j = i + 1; j < voci.size(); ++j)
                    esito_.nonConsegnati << voci[j].locale;
                break;
            }
        }
        finestra_.Chiudi();
        Fuzioni::CursoreAttesa(true);
        return esito_;
    }

private:
    // Both names are copies because the renaming alters them. After a ".dat" it calls itself for
    // the companion: "a.dat" loses three characters and becomes "a.csv", which does not end in
    // "dat", so there is no further round. If the companion fails, the ".dat" is already among the
    // delivered files and only the ".csv" path is reported as not sent.
    bool invia(QString locale, QString remoto)
    {
        // The folder must be chosen from the name as given, before the renaming, since the
        // extension can decide which renaming applies.
        const CartellaScambio c = CartellaScambioFtp(main_prg::Azienda, cliente_, main_prg::Sede_id, idFile_, locale);
        locale = sostituito(locale, c);
        remoto = sostituito(remoto, c);
        corrente_ = locale;
        if (c.tipo == CartellaScambio::Tipo::NonPrevista) {
            main_prg::ScriviLog("### Errore CARTELLA REMOTA DI SCAMBIO NON PREVISTA PER L'ENTE: " + cliente_ + " [ " +
                                Gestione_FTP::ConnessioneFtp->lastError() + " ]");
            return fallisci({});
        }
        if (c.tipo == CartellaScambio::Tipo::Nessuna)
            return fallisci(c.errore);
        // Checked before connecting, so a missing file opens no connection.
        if (!QFileInfo(locale).isFile())
            return fallisci("il file " + locale + " non esiste");
        Gestione_FTP::ApriFtp(c.cartella);
        if (!Gestione_FTP::FtpConnesso)
            return fallisci("connessione FTP non riuscita: " + Gestione_FTP::ConnessioneFtp->lastError());
        platform::FtpSession &ftp = *Gestione_FTP::ConnessioneFtp;
        const qint64 lunghezza = QFileInfo(locale).size();
        // The callback refers to this object while the session is global and outlives it, so it is
        // removed as soon as the upload returns, whatever the result.
        ftp.setProgress([this, lunghezza](qint64 fatto, qint64) {
            finestra_.Avanza(fatto, lunghezza);
            QCoreApplication::processEvents();
            return true;
        });
        const bool inviato = ftp.upload(locale, remoto);
        ftp.setProgress({});
        if (!inviato) {
            main_prg::ScriviLog("### Errore FTP Upload file queries sul WEB Ftp.AsyncSuccess = 0 [ " + ftp.lastError() +
                                " ]");
            return fallisci({});
        }
        // Only the server's own listing with the whole size makes the file delivered.
        const qint64 sulServer = dimensioneRemota(ftp, remoto);
        // A result of -2 passes: the server lists the name but gives no size to compare. For a
        // local file of 5000 bytes, 5000 or -2 goes on, while 4096 or -1 fails.
        if (sulServer == -1 || (sulServer >= 0 && sulServer != lunghezza)) {
            main_prg::ScriviLog("### Errore FTP Upload file queries sul WEB: " + remoto + " sul server con " +
                                QString::number(sulServer) + " byte invece di " + QString::number(lunghezza));
            return fallisci("il file " + remoto + " non risulta completo sul server");
        }
        // Must stay after the size check, because until then the local copy is what a new attempt
        // would need.
        QFile::remove(locale);
        Gestione_FTP::ChiudiFtp();
        esito_.consegnati << locale;
        main_prg::ScriviLog("File " + locale + " inviato su FTP come " + c.cartella + remoto);
        // A ".dat" of this installation brings its ".csv" companion into the same folder.
        if (main_prg::Azienda == u"VELMUDA" && remoto.endsWith(u"dat"))
            return invia(locale.chopped(3) + "csv", remoto.chopped(3) + "csv");
        return true;
    }

    // Returns false in every case, so that invia can fail and leave in one statement. An empty
    // description means that the session's last error is the reason to record.
    bool fallisci(const QString &descrizione)
    {
        // The connection is closed on every path, not only after a success.
        if (Gestione_FTP::FtpConnesso)
            Gestione_FTP::ChiudiFtp();
        finestra_.Chiudi();
        Fuzioni::CursoreAttesa(true);
        esito_.ok = false;
        esito_.errore = descrizione.isEmpty() ? Gestione_FTP::ConnessioneFtp->lastError() : descrizione;
        mostraErrore(descrizione);
        return false;
    }

    QString idFile_, cliente_;
    QString corrente_; // the local path being sent
    Fuzioni::AttivitaSulWeb finestra_;
    EsitoConsegna esito_;
};

} // namespace

QList<VoceFtp> VociFileVersoFtp(const QString &lista)
{
    QList<VoceFtp> voci;
    // The "|" that closes each entry leaves an empty last element, which ends the loop.
    // "a@x|b@|c@y|" yields only a with x: b has no name and c is never reached. Neither part may
    // contain "|" or "@", as text after a second "@" is dropped.
    for (const QString &elemento : lista.split('|')) {
        const QStringList parti = elemento.split('@');
        VoceFtp v{parti.value(0), parti.value(1)};
        if (elemento.isEmpty() || v.locale.trimmed().isEmpty() || v.remoto.trimmed().isEmpty())
            break;
        voci << v;
    }
    return voci;
}

QString VoceListaFtp(const QString &locale, const QString &remoto)
{
    return locale + "@" + remoto + "|";
}

// Depends on its arguments alone. Installation and client are compared exactly, case included, and
// an unknown pair gets no folder instead of a default one.
CartellaScambio CartellaScambioFtp(const QString &azienda, const QString &cliente, const QString &sedeId,
                                   const QString &idFile, const QString &locale)
{
    const QString id = idFile + "/";
    if (azienda == u"BASE") {
        // toInt would turn a text that is no number into 0, so the check comes first to give that
        // case its own message.
        if (!Fuzioni::IsIntero(sedeId.trimmed()))
            return nessuna("numero di sede non valido: " + sedeId);
        const int sede = sedeId.trimmed().toInt();
        if (sede == 1)
            return cartella("file_out/");
        if (sede == 2)
            return cartella("file_out_me/");
        return nessuna("nessuna cartella di scambio per la sede " + sedeId.trimmed());
    }
    if (azienda == u"VELMUDA")
        return cartella("scambio_file/LETTURE/");
    if (azienda == u"TRUMELA_TEST")
        return cartella("ILVO_VASTRONE_2017_RESTITUZIONE_DATI_TEST/LETTURE/" + id, ".csv", ".zip");
    if (azienda == u"TRUMELA_GOOGLE") {
        if (cliente == u"NORB2017")
            return cartella("NORB_2017_RESTITUZIONE_DATI_TRUMELA/LETTURE/" + id, ".csv", ".zip");
        if (cliente == u"ILVO VASTRONE 2017")
            return cartella("ILVO_VASTRONE_2017_RESTITUZIONE_DATI/LETTURE/" + id, ".csv", ".zip");
        return nessuna("nessuna cartella di scambio per l'ente " + cliente);
    }
    if (azienda == u"VUX" || azienda == u"VUX_GOOGLE")
        return zipDi("fotoletture_web/zip/txt/" + id, locale, false);
    if (azienda == u"GORB")
        return zipDi("fotoletture_web/zip/" + id, locale, true);
    if (gruppoNorb.contains(azienda) || azienda == u"TRUMELA") {
        // With idFile 42 the folder is "NORB_RESTITUZIONE_DATI/LETTURE/42/", and TRUMELA gets
        // "public/www/" in front of it. The other client's folder has no prefix for any
        // installation.
        if (cliente == u"NORB2017")
            return cartella((azienda == u"TRUMELA" ? "public/www/" : "") + QString("NORB_RESTITUZIONE_DATI/LETTURE/") +
                                id,
                            ".csv", ".zip");
        if (cliente == u"ILVO VASTRONE 2017")
            return cartella("ILVO_VASTRONE_2017_RESTITUZIONE_DATI/LETTURE/" + id, ".csv", ".zip");
        // Kept apart from Nessuna because invia writes this case to the log and it carries no
        // reason text.
        return {CartellaScambio::Tipo::NonPrevista, {}, {}, {}, {}};
    }
    return nessuna("nessuna cartella di scambio per l'installazione " + azienda);
}

// Returns only when the transfer is over. A list without a usable entry sends nothing and still
// answers ok, with both lists empty.
EsitoConsegna PUBBLICA_FILE_OUT_SUL_WEB(const QString &lista, const QString &idFile, const QString &cliente)
{
    Trasferimento t(idFile, cliente);
    return t.esegui(VociFileVersoFtp(lista));
}

} // namespace esportazione
