/*
 * Ships a written result file: zips it where the client takes archives, picks one road from
 * installation, client and FTP user, and records what was delivered. Control enters at
 * pubblica_file_out_via_ftp_su_portale, which builds one Pubblicazione and runs esegui() once;
 * CanalePubblicazione makes the choice without side effects. The steps share esito_, and each road
 * ends in upload(), ftp() or nonSpedito(), which fill it. Archives have to be written before the
 * send, since the web roads post the zip or a copy of it.
 */
#include "export/delivery/Pubblicazione_Risultati.h"

#include "export/delivery/Upload_Risultati.h"
#include "platform/Paths.h"
#include "shared/files/Fuzioni_File.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace esportazione {

namespace {

// Works on its own copy because QString::replace changes the string in place; the caller's path
// stays as it was. Matching is case-sensitive and covers every occurrence in the text.
QString sostituito(QString testo, const QString &da, const QString &a)
{
    return testo.replace(da, a);
}

// The file name of a path in lower case, its folder as it is: folders keep their case on this
// file system.
QString nomeMinuscolo(const QString &percorso)
{
    const QFileInfo f(percorso);
    return QDir(f.path()).filePath(f.fileName().toLower());
}

// Keeps a reference to the data, not a copy, so the DatiPubblicazione has to outlive the object.
// The client name is upper-cased once here, because the comparisons in esegui() and
// CanalePubblicazione are made against capitals.
class Pubblicazione {
public:
    explicit Pubblicazione(const DatiPubblicazione &d) : d_(d), cliente_(d.appalto.ente_nome.toUpper()) {}

    EsitoPubblicazione esegui()
    {
        // Set before anything can fail: a refused or failed shipment still counts as one the
        // contract asked for.
        esito_.eseguita = true;
        const QString zip = sostituito(d_.percorsoOut, ".csv", ".zip");
        if (cliente_ == u"NORB2017" || cliente_ == u"ILVO VASTRONE 2017") {
            etichetta("compressione file letture in corso....", true);
            const bool compresso = Fuzioni::CreaZip(d_.percorsoOut, zip);
            etichetta("compressione file terminata");
            // An archive not written would send an old one, or none.
            if (!compresso)
                return nonSpedito("l'archivio " + zip + " non si è potuto scrivere");
        }
        // Both package roads check the contract's pattern first, so a mismatch returns before an
        // archive is made or a file is deleted.
        switch (CanalePubblicazione(d_.azienda, cliente_, d_.ftpUser)) {
        case Canale::PaginaQuery:
            etichetta("inizio caricamento flusso tramite webservice...");
            upload(TRASFERISCI_FILE_LETTURE_IN_POST(d_.idFile, zip), zip);
            break;
        case Canale::BackEnd1:
            backEnd(1, zip);
            break;
        case Canale::BackEnd2:
            backEnd(2, zip);
            break;
        case Canale::BackEnd3:
            backEnd(3, zip);
            break;
        case Canale::PacchettoServpsFtp:
            if (d_.appalto.appalto_pattern_out != u"*servps*.hst")
                return nonSpedito(modelloNonRicevuto());
            pacchettoServps();
            ftp();
            break;
        case Canale::PacchettoReportFtp:
            if (d_.appalto.appalto_pattern_out != u"*.csv")
                return nonSpedito(modelloNonRicevuto());
            pacchettoReport(zip);
            ftp();
            break;
        case Canale::Ftp:
            ftp();
            break;
        }
        return esito_;
    }

private:
    void etichetta(const QString &testo, bool mostra = false)
    {
        if (d_.etichetta)
            d_.etichetta(testo, mostra);
    }

    // The report goes into the archive only when this file's run wrote one.
    QStringList conReport(const QString &specifica) const
    {
        // The specification stays first in the list, and the report is added only for supply "A"
        // when the named report is an existing regular file.
        QStringList s{specifica};
        if (d_.appalto.fornitura_id == u"A" && !d_.fileReportEsitiAvvisi.isEmpty() &&
            QFileInfo(d_.fileReportEsitiAvvisi).isFile())
            s << d_.fileReportEsitiAvvisi;
        return s;
    }

    // Packs the file under a lower-case pattern: "SERVPS_01.hst" becomes "servps_01.hst" and then
    // "*_01.hst", a form that covers the servps name and its contps companion alike. The archive
    // keeps the original case of the name, with ".hst" turned into ".zip".
    void pacchettoServps()
    {
        etichetta("compressione file letture in corso....", true);
        const QString minuscolo = nomeMinuscolo(d_.percorsoOut);
        const QString archivio = sostituito(d_.percorsoOut, ".hst", ".zip");
        const bool fatto = Fuzioni::CreaZip(conReport(sostituito(minuscolo, "servps", "*")), archivio);
        etichetta("compressione file terminata");
        if (!fatto)
            return;
        // The loose files go only once the archive is written; when packing fails, the return
        // above leaves them on disk.
        QFile::remove(d_.percorsoOut);
        QFile::remove(sostituito(minuscolo, "servps", "contps"));
        if (!d_.fileReportEsitiAvvisi.isEmpty())
            QFile::remove(d_.fileReportEsitiAvvisi);
    }

    // Only supply "A" is packed here; for another supply `fatto` stays false and the files are
    // kept. The pattern puts a star before the dot, so a file name "Esiti.csv" is looked for as
    // "esiti*.csv".
    void pacchettoReport(const QString &zip)
    {
        etichetta("compressione file letture in corso....", true);
        bool fatto = false;
        if (d_.appalto.fornitura_id == u"A")
            fatto = Fuzioni::CreaZip(conReport(sostituito(nomeMinuscolo(d_.percorsoOut), ".", "*.")), zip);
        etichetta("compressione file terminata");
        if (!fatto)
            return;
        QFile::remove(d_.percorsoOut);
        if (!d_.fileReportEsitiAvvisi.isEmpty())
            QFile::remove(d_.fileReportEsitiAvvisi);
    }

    // Posts a time-stamped copy of the zip, so the name the back end receives comes from
    // CopiaUpload while the zip keeps its own. Each early exit goes through upload(false, ...),
    // which records the failure and tells the user.
    void backEnd(int numero, const QString &zip)
    {
        etichetta("inizio caricamento flusso tramite webservice...");
        const QString server = ServerUpload(numero);
        const QString copia = CopiaUpload(d_.percorsoOut, d_.nomeFileOut, d_.adesso);
        if (server.isEmpty()) {
            main_prg::ScriviLog("### Indirizzo del server di caricamento " + QString::number(numero) +
                                " non impostato (upload_letture/server" + QString::number(numero) + ")");
            return upload(false, copia);
        }
        // A copy left under the same name is cleared first, so that what gets posted comes from
        // this run's zip.
        QFile::remove(copia);
        if (QString perche; !platform::paths::copyFile(zip, copia, &perche)) {
            main_prg::ScriviLog("### Copia di " + zip + " in " + copia + " non riuscita [ " + perche + " ]");
            return upload(false, copia);
        }
        // Lets the window repaint before the upload starts.
        QCoreApplication::processEvents();
        upload(TRASFERISCI_FILE_LETTURE_IN_POST_LARAVEL(server, d_.idFile, copia), copia);
    }

    // Common end of the web roads. `inviato` is listed only on success; a failure lists the result
    // file itself, since that is what remains to be delivered.
    void upload(bool ok, const QString &inviato)
    {
        if (ok) {
            etichetta("fine caricamento flusso tramite webservice");
            esito_.consegnati << inviato;
            return;
        }
        esito_.ok = false;
        esito_.nonConsegnati << d_.percorsoOut;
        esito_.errore = "caricamento sul WEB non riuscito";
        main_prg::MostraMessaggio("#", "ERRORE TRASFERIMENTO FILE LETTURE", " \r\nLa spedizione viene interrotta!");
        main_prg::ScriviLog("### Stringa OUT che ha dato errore: " + d_.recordOut);
    }

    void ftp()
    {
        etichetta("inizio caricamento flusso in ftp...");
        const EsitoConsegna e = PUBBLICA_FILE_OUT_SUL_WEB(d_.listaFtp, d_.idFile, cliente_);
        etichetta("fine caricamento flusso in ftp");
        // Assigns only the EsitoConsegna part of the outcome, so `eseguita`, which the base does
        // not have, keeps the true set by esegui().
        static_cast<EsitoConsegna &>(esito_) = e;
    }

    // Nothing is shipped: the contract's pattern does not fit the client's packing, or the file could
    // not be packed.
    QString modelloNonRicevuto() const
    {
        return "il modello del file di uscita " + d_.appalto.appalto_pattern_out + " non è quello che l'ente riceve";
    }
    EsitoPubblicazione nonSpedito(const QString &perche)
    {
        esito_.ok = false;
        esito_.nonConsegnati << d_.percorsoOut;
        esito_.errore = perche;
        main_prg::ScriviLog("### Pubblicazione di " + d_.percorsoOut + " non eseguita: " + esito_.errore);
        return esito_;
    }

    const DatiPubblicazione &d_;
    const QString cliente_;
    EsitoPubblicazione esito_;
};

} // namespace

// The first match wins, so the order matters: HOVU with user "webservices" goes to the query page
// even for client JUX, and NORB_GOOGLE ignores the client altogether. `cliente` has to arrive in
// capitals. DORVASCO reaches back end 2 only for NORB2017; its JUX files are packed for FTP.
Canale CanalePubblicazione(const QString &azienda, const QString &cliente, const QString &ftpUser)
{
    if ((azienda == u"HOVU" || azienda == u"BOFU") && ftpUser == u"webservices")
        return Canale::PaginaQuery;
    if (azienda == u"NORB_GOOGLE")
        return Canale::BackEnd1;
    if (cliente == u"NORB2017" && (azienda == u"DORVASCO" || azienda == u"DORVASCO_TEST"))
        return Canale::BackEnd2;
    if (cliente == u"NORB2017" && azienda == u"NORB_PROD")
        return Canale::BackEnd3;
    if (cliente == u"JUX")
        return Canale::PacchettoServpsFtp;
    if (cliente == u"JUX_2024")
        return Canale::PacchettoReportFtp;
    return Canale::Ftp;
}

QString CopiaUpload(const QString &percorsoOut, const QString &nomeFileOut, const QDateTime &adesso)
{
    // Four characters are cut for a dot and a three-letter extension: "zona 12.csv" gives
    // "zona_12". The qMin keeps the cut within shorter names, because chopped() must not be asked
    // for more characters than there are.
    const QString nome = adesso.toString("yyyyMMdd_HHmmss") + "_" +
                         QString(nomeFileOut).replace(' ', '_').chopped(qMin<qsizetype>(4, nomeFileOut.size())) +
                         "_LETTURE_TRANCHE_TOTALE.zip";
    return QDir(QFileInfo(percorsoOut).path()).filePath(nome);
}

QString ServerUpload(int numero)
{
    // Trimming makes a setting of blanks count as missing, which backEnd() tests with isEmpty().
    return main_prg::ValoreInstallazione("upload_letture", "server" + QString::number(numero)).trimmed();
}

EsitoPubblicazione pubblica_file_out_via_ftp_su_portale(const DatiPubblicazione &d)
{
    // The default outcome has `eseguita` false, which tells the caller that no shipment was asked
    // for.
    if (!d.appalto.pubblica_file_out_su_ftp)
        return {};
    Pubblicazione p(d);
    return p.esegui();
}

} // namespace esportazione
