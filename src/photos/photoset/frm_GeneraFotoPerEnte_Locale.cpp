// The local run of the photo-set window: the reading loop, the copies, the zips and the special sets.

#include "photos/photoset/FotoEnte_Copia.h"
#include "photos/photoset/FotoEnte_Destinazione.h"
#include "photos/photoset/FotoEnte_FotoLettura.h"
#include "photos/photoset/FotoEnte_Indicatori.h"
#include "photos/photoset/FotoEnte_Instradamento.h"
#include "photos/photoset/FotoEnte_PagineServer.h"
#include "photos/photoset/FotoEnte_Pubblicazione.h"
#include "photos/photoset/FotoEnte_Selezione.h"
#include "photos/photoset/FotoEnte_UnaTantum.h"
#include "photos/photoset/FotoEnte_Zip.h"
#include "photos/photoset/frm_GeneraFotoPerEnte.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Interruzioni.h"
#include "shared/frm_Attivita_sul_Web.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// The rows of the header grid (as in the window's constructor).
enum RigaInfo { Ente = 1, Lavorazione, Sorgente, Destinazione, LimiteZip };

// The new row current and in view at the bottom.
void scorriInFondo(platform::FlexGrid *g)
{
    // The last row is made current first, then scrolled to, so the newest line stays in view as a
    // run appends rows.
    g->setRow(g->rowCount() - 1);
    g->scrollToBottom();
    g->viewport()->update();
}

} // namespace

// Books one line of the copy report: the line goes into the photo grid, the total is refreshed in
// the label and also in the selected row of the shipment grid in use. copiaFoto calls it for each
// line of `elaborate`.
void frm_GeneraFotoPerEnte::ADD_ELABORATA(const QString &testo)
{
    griglia_foto->AddItem(testo);
    scorriInFondo(griglia_foto);
    // With `rinominafoto_suweb` set the total is not raised here, so the label and the grid repeat
    // whatever total the state already holds.
    if (!stato.rinominafoto_suweb)
        ++stato.foto_generate;
    lFotoElaborate->setText("foto generate: " + QString::number(stato.foto_generate));
    platform::FlexGrid *invii = stato.ConsideraInteraLavorazione ? griglia_lavorazione : Griglia_invii;
    // Row 0 or below is not a selectable shipment, so the total is then written in the label alone
    // and no heading is overwritten.
    if (const int riga = invii->SelectedRow(0); riga > 0)
        invii->setTextMatrix(riga, invii->ColIndex("elaborate"), QString::number(stato.foto_generate));
    // The run holds the GUI thread, so pending events are handled here; otherwise the grids and
    // labels would not repaint until the run ended.
    QCoreApplication::processEvents();
}

// Keeps the error grid, its counter and the label in step. The counter is what EseguiInsiemeLocale
// reads to word its closing, so an error added to the grid by another way would be missing from
// that message.
void frm_GeneraFotoPerEnte::ADD_ERRORE(const QString &testo)
{
    griglia_errori->AddItem(testo);
    scorriInFondo(griglia_errori);
    ++stato.Conta_Errori;
    lErrori->setText("errori: " + QString::number(stato.Conta_Errori));
    QCoreApplication::processEvents();
}

// Shared frame of the three kinds of copy. The callable does the copying and returns its report
// lines; a fault it raises is trapped here, logged and shown, and the caller's loop goes on to the
// next photo. `fase`, `cartella` and `nome` serve only the messages, so they must describe the
// same photo the callable copies.
template <typename Copia>
void frm_GeneraFotoPerEnte::copiaFoto(int fase, const QString &cartella, const QString &nome, Copia &&copia)
{
    foto::RigheCopia righe;
    const interruzioni::Fine fine = interruzioni::Esegui([&] { righe = copia(); });
    // Files written are remembered before anything else, because a failed run deletes exactly this
    // list. When the callable faults, `righe` was never assigned and adds nothing.
    stato.copiate += righe.scritte;
    if (fine.guasto) {
        main_prg::SegnalaPassoFallito("copia della foto " + nome + " in " + cartella + " [ " + fine.descrizione + " ]");
        main_prg::MostraMessaggio("#", "Errore Genera Sigola Foto",
                                  "Fase [ " + QString::number(fase) + " ] Err [ " + fine.descrizione + " ]");
        main_prg::MostraMessaggio("#", "!!!",
                                  "cartella_destinazione= " + cartella + "\r\nnomefotofinale= " + nome +
                                      "\r\ncartella_sorgente= " + stato.cartella_sorgente + "\r\nNomeFoto= ");
        return;
    }
    for (const QString &r : righe.elaborate) {
        // section('\t', 1) drops the first tab field and keeps the rest: "A\tB\tC" gives "B\tC".
        // The folder is put in front with no separator, so it has to end with its own slash.
        lpercorsofoto->setText("Percorso: " + stato.cartella_destinazione + r.section('\t', 1));
        ADD_ELABORATA(r);
    }
    for (const QString &e : righe.errori)
        ADD_ERRORE(e);
    // Raised once per call however many lines the copy reported, since this counter belongs to the
    // current tranche and not to the whole run. The loop in EseguiInsiemeLocale sets it back to 0
    // after each cut.
    if (righe.copiata)
        ++stato.ZIP_CONTATORE_FOTO;
}

// `n` counts photos from 1 while the names are stored from 0, so photo 1 takes the name at index
// 0. It must never be 0: n - 1 would become a huge index. PERSONALIZZAZIONI_DATI_PER_ENTE must
// have set the names for the current reading first.
void frm_GeneraFotoPerEnte::CREA_SINGOLA_FOTO(quint8 n)
{
    const QString ente = griglia_info->TextMatrix(Ente, 1);
    const foto::DatiCopia d{foto::ChiaveCoppia(main_prg::Azienda, ente), main_prg::Azienda,
                            griglia_info->TextMatrix(Destinazione, 1)};
    copiaFoto(12, stato.cartella_destinazione, stato.Nome_Finale_Foto[size_t(n - 1)],
              [&] { return foto::CopiaSingolaFoto(stato, n, d); });
}

// Takes its names from the same array, but insiemeNuoveUtenze fills it, row by row, just before
// calling this for photos 1 to 3.
void frm_GeneraFotoPerEnte::CREA_SINGOLA_FOTO_NEW(quint8 n)
{
    copiaFoto(12, stato.cartella_destinazione, stato.Nome_Finale_Foto[size_t(n - 1)],
              [&] { return foto::CopiaFotoNuovaUtenza(stato, n); });
}

// Unlike the other two copies it ignores `Nome_Finale_Foto`: the name comes from the photo number,
// the pdr and the reading's date and time. The target folder is passed in, because it changes with
// the role of the photo.
void frm_GeneraFotoPerEnte::CREA_SINGOLA_FOTO_KQ(quint8 n, const QString &sequenza, const QString &pdr,
                                                 const QString &data_lettura, const QString &ora_lettura,
                                                 const QString &cartella)
{
    copiaFoto(12, cartella, foto::NomeFotoKq(n, pdr, data_lettura, ora_lettura),
              [&] { return foto::CopiaFotoKq(stato, n, sequenza, pdr, data_lettura, ora_lettura, cartella); });
}

// Zips the current tranche from the destination folder and shows the outcome. It does not reset
// the tranche's photo counter; both callers do that right after it.
bool frm_GeneraFotoPerEnte::ZIPPA_TRANCE()
{
    Fuzioni::CursoreAttesa(false);
    // Called back while the zip is being made; handling events at each call lets the label show
    // the progress text.
    const auto avanzamento = [this](const QString &testo) {
        lZip->setText(testo);
        QCoreApplication::processEvents();
    };
    const bool ok = esiti::Mostra(
        foto::ZippaTranche(stato.cartella_destinazione, stato.ZIP_NOME, stato.ZIP_NUMERO_INVIO, avanzamento));
    Fuzioni::CursoreAttesa(true);
    return ok;
}

bool frm_GeneraFotoPerEnte::ZIPPA_CARTELLA_DESTINAZIONE()
{
    const QString chiave = foto::ChiaveCoppia(main_prg::Azienda, griglia_info->TextMatrix(Ente, 1));
    const QString nome = foto::NomeZipFinale(chiave, stato.nome_file, QDateTime::currentDateTime());
    // Emptied before the early return, so that a client without a zip, or a failed attempt, cannot
    // leave the previous run's zip name for PUBBLICA_FILE_FOTO_SUL_WEB to send.
    stato.nome_file_zip_NORB.clear();
    if (nome.isEmpty())
        return true; // this client receives no zip
    Fuzioni::CursoreAttesa(false);
    // The fourth argument is true for one client pair only; the others get the ordinary form of
    // the final zip.
    const foto::EsitoZipFinale e =
        foto::ZippaCartellaDestinazione(stato.cartella_destinazione, nome, stato.ZIP_NUMERO_INVIO,
                                        chiave == "QAJ|PELGASTRA", [this](const QString &testo) {
                                            lZip->setText(testo);
                                            QCoreApplication::processEvents();
                                        });
    stato.nome_file_zip_NORB = e.nome;
    // Messages are shown whether or not the zip was made. Success is judged by the name alone, so
    // a zip made with a warning still counts as made.
    for (const esiti::Esito &m : e.messaggi)
        esiti::Mostra(m);
    Fuzioni::CursoreAttesa(true);
    return !e.nome.isEmpty();
}

// Uploads the final zip with a progress window. A blank name returns false without any message, as
// there is nothing to send; a failed upload shows its own. In both cases EseguiInsiemeLocale adds
// the warning to its closing.
platform::Outcome frm_GeneraFotoPerEnte::PUBBLICA_FILE_FOTO_SUL_WEB(const QString &indice_file, const QString &,
                                                                    const QString &NomeFileFotoDefinitivo,
                                                                    const QString &percorsolocale)
{
    if (NomeFileFotoDefinitivo.trimmed().isEmpty())
        return false;
    frm_Attivita_sul_Web *web = frm_Attivita_sul_Web::Carica();
    web->Timer1->start();
    web->bar->setValue(0);
    Fuzioni::CursoreAttesa(false);
    QCoreApplication::processEvents();
    const foto::EsitoPubblicazione e = foto::PubblicaFileFoto(
        main_prg::Azienda, indice_file, NomeFileFotoDefinitivo, percorsolocale, [web](qint64 fatto, qint64 totale) {
            // Bytes are turned into units of 1024 so that large files fit an int: 3,000,000,000
            // bytes would overflow, 2,929,687 units do not. A total below 1024 bytes would divide
            // to 0, so qMax keeps it at 1.
            Fuzioni::AggiornaAvanzamento(web->bar, web->lBar, int(fatto / 1024), int(qMax<qint64>(1, totale / 1024)));
        });
    web->Timer1->stop();
    // Unloaded only after the upload has returned, because the progress callback writes to this
    // window's bar and label.
    frm_Attivita_sul_Web::Scarica();
    Fuzioni::CursoreAttesa(true);
    if (!e.ok)
        main_prg::MostraMessaggio("#", "Errore", foto::TestoErrorePubblicazione(e.descrizione));
    return e.ok;
}

// Takes one of two ways by company: one installation has its photos renamed on the server and then
// asks where to save the zip, the other gets links to its archives in the download panel. Neither
// way copies local photos or touches the run's counters.
void frm_GeneraFotoPerEnte::PagineServer()
{
    const QString azienda = main_prg::Azienda.toUpper();
    const foto::Spedizione sp{main_prg::LavorazioneCorrente, stato.indice_file, stato.numero_invio};
    // Wait limit handed to both server calls; the default of 300000 ms is five minutes. A setting
    // that is not a number becomes 0.
    const int attesa =
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_attesa_server_ms", "300000")
            .toInt();
    btGenera->setText("Scarico..");
    btGenera->setStyleSheet("background-color: rgb(255, 128, 0);");
    // Run on both ways before the outcome is shown, so the button already has its usual look while
    // the message is open.
    const auto ripristina = [this] {
        btGenera->setText("Genera");
        btGenera->setStyleSheet({});
    };
    if (azienda == "SOMBREL_SPA") {
        const QString cartellaWeb = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI",
                                                                "genera_foto_cartella_web", "sombrel_spa");
        const esiti::Esito e = foto::RinominaFotoSulServer(main_prg::ftp_host, cartellaWeb, sp, attesa, [] {
            // The folder is asked only if and when the callee invokes this; a cancelled dialog is
            // passed on as an empty string.
            const ui::Answer a = ui::folder("Cartella in cui salvare lo zip delle foto", main_prg::DirFOTO);
            return a.accepted ? a.text : QString();
        });
        ripristina();
        esiti::Mostra(e);
        return;
    }
    tscarichidaweb->clear();
    frameScarichiWeb->show();
    frameScarichiWeb->raise();
    const foto::AccessoDb db{MySql::Server, MySql::DbMain, MySql::Login, MySql::Pwd, main_prg::Sede_id};
    const foto::EsitoPaginaFoto e =
        foto::FotoDalServer(main_prg::ftp_host, db, sp, QDateTime::currentDateTime(), attesa);
    ripristina();
    tscarichidaweb->setPlainText(e.link);
    esiti::Mostra(e.esito);
}

// Runs selection, destination folder, copies, tranche zips, final zip, special sets and upload, in
// that order. `fase` is raised before a step starts and is the caller's own variable, so when a
// Guasto leaves this method the command knows which step was under way. The order matters: the
// zips need the copied files, and the upload needs the zip's name.
void frm_GeneraFotoPerEnte::EseguiInsiemeLocale(int &fase)
{
    // Its closing is made from the mark of the run, whichever of its three forms it takes.
    const main_prg::CorsaUnMessaggio corsa;
    const QString ente = griglia_info->TextMatrix(Ente, 1);
    const QString chiave = foto::ChiaveCoppia(main_prg::Azienda, ente);
    fase = 48;
    // A pair with a one-off selection uses that; the others get the general one built from the
    // open work order and the state. value_or evaluates its argument in either case, so the
    // general statement is always built.
    const foto::Istruzione selezione =
        foto::SelezioneUnaTantum(chiave).value_or(foto::IstruzioneSelezione(main_prg::LavorazioneCorrente, stato));
    main_prg::ScriviLog("GENERA FOTO: " + selezione.sql);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, selezione.sql, selezione.valori, "GENERA FOTO"))
        throw interruzioni::Guasto{MySql::UltimoErrore};
    bar->show();
    fase = 49;
    f1x->show();
    f2x->show();
    fase = 50;
    const bool perLettura = foto::CartellaPerLettura(chiave);
    bool zipOk = true;
    if (perLettura) {
        // Each reading's photos go into the folder of its date, below the pair's own.
        stato.cartella_destinazione.clear();
        // The grid cell holds the base folder while `cartella_destinazione` changes at each
        // reading; it is read back after the loop to restore the common folder.
        griglia_info->setTextMatrix(Destinazione, 1, foto::BaseRinominate(chiave));
    } else
        CREA_CARTELLA_DI_DESTINAZIONE(rs.Eof() ? QString() : rs.Txt("extra"));
    // Common exit for a run stopped before the first copy: it hides the bar and gauges shown
    // above, which would otherwise stay on screen.
    const auto fermati = [&] {
        bar->hide();
        f1x->hide();
        f2x->hide();
    };
    if ((chiave == "GPS|VARMELOCCA" || chiave == "GPS|VARMELOCCA_2019") &&
        stato.cartella_destinazione_1.trimmed().isEmpty()) {
        main_prg::MostraMessaggio(
            "!", "Rinomina foto Varmelocca, la procedura si interrompe.",
            "Prego rilanciare il rinomina foto per ente specificando un nome di cartella valido!");
        return fermati();
    }
    // With one folder per reading the destination is empty on purpose at this point, so only the
    // other runs take an empty one as a refusal.
    if (stato.cartella_destinazione.isEmpty() && !perLettura)
        return fermati(); // the folder name was refused, and the user told
    fase = 51;
    POSIZIONA_IL_FILE_LETTURE();
    // Both tranche counters start again here, otherwise the first cut would count photos of an
    // earlier run.
    stato.ZIP_CONTATORE_FOTO = 0;
    stato.ZIP_NUMERO_INVIO = 0;
    const QString radice = griglia_info->TextMatrix(Sorgente, 1);
    for (; !rs.Eof(); rs.MoveNext()) {
        // One grid row is the heading: 41 rows mean 40 photos listed so far.
        Fuzioni::AggiornaAvanzamento(bar, lImportazione, griglia_foto->Rows() - 1, stato.foto_interessate);
        fase = 52;
        aggiornaIndicatori(griglia_foto->Rows() - 1);
        fase = 53;
        // The order is binding: the reading's fields enter the state first, the client's rule then
        // makes the final names from them, and only after that can the photos be chosen and
        // copied.
        foto::CopiaLettura(rs, stato, chiave, main_prg::Azienda);
        fase = 54;
        PERSONALIZZAZIONI_DATI_PER_ENTE();
        fase = 55;
        QString radiceLettura = radice;
        if (perLettura) {
            const std::optional<foto::CartelleLettura> c =
                foto::CartelleUnaTantum(chiave, stato.Progressivo, stato.data_lettura);
            // Without a valid date there is no folder for this reading, and the state still holds
            // the previous reading's. Skipping it keeps its photos out of the wrong folder; the
            // error line names the sequence, and the loop moves on to the next record.
            if (!c) {
                ADD_ERRORE("Data di lettura non valida [" + stato.data_lettura + "]: foto della sequenza " +
                           stato.sequenza + " non copiate");
                continue;
            }
            radiceLettura = c->radice;
            stato.cartella_destinazione = c->destinazione;
        }
        stato.cartella_sorgente = foto::PercorsoFotoFTP(radiceLettura, stato.sequenza);
        // One row is kept, the heading, so the grid of the single reading is emptied at each
        // record.
        griglia_singola->setRows(1);
        fase = 56;
        stato.CONTATORE_FOTO = 0;
        for (const int n : foto::FotoDaCopiare(stato, chiave, main_prg::Azienda))
            CREA_SINGOLA_FOTO(quint8(n));
        // The last argument is false inside the loop and true after it, where it asks about the
        // photos left over since the last cut.
        if (foto::TrancheDaTagliare(stato, main_prg::Azienda, false)) {
            // The call stands before && on purpose: with `zipOk` first, one failed tranche would
            // stop all later ones from being zipped. Once false, `zipOk` stays false to the end.
            zipOk = ZIPPA_TRANCE() && zipOk;
            stato.ZIP_CONTATORE_FOTO = 0;
        }
    }
    Fuzioni::AggiornaAvanzamento(bar, lImportazione, griglia_foto->Rows() - 1, stato.foto_interessate);
    // A set with a photo that could not be copied is no set for the client: what was copied is
    // withdrawn, and neither zipped nor sent.
    if (corsa.Fallita()) {
        f1x->hide();
        f2x->hide();
        int ritirate = 0;
        // QFile::remove returns false for a file it could not delete, so the message can tell how
        // many really went, such as 118 out of 120.
        for (const QString &f : std::as_const(stato.copiate))
            ritirate += QFile::remove(f) ? 1 : 0;
        corsa.Concludi("#", "Processo Concluso",
                       "Le foto non sono state generate: " + QString::number(ritirate) + " foto copiate su " +
                           QString::number(stato.copiate.size()) +
                           " sono state ritirate dalla cartella. Ripetere il comando quando il guasto è risolto.");
        stato.copiate.clear();
        stato.foto_generate = 0;
        return;
    }
    if (foto::TrancheDaTagliare(stato, main_prg::Azienda, true)) {
        zipOk = ZIPPA_TRANCE() && zipOk;
        stato.ZIP_CONTATORE_FOTO = 0;
    }
    zipOk = ZIPPA_CARTELLA_DESTINAZIONE() && zipOk;
    fase = 58;
    f1x->hide();
    f2x->hide();
    // Runs with a folder per reading leave the last reading's folder in the state; the common one
    // is put back before the special sets and the closing text use it.
    stato.cartella_destinazione = griglia_info->TextMatrix(Destinazione, 1);
    if (chiave == "ZAQ_METERS|KQ" || chiave == "MULVO|KQ")
        insiemeKq();
    if (chiave == "LINEA_BULMO|DULM")
        insiemeNuoveUtenze();
    // Clients that receive the zip through the web. For any other pair the || below stops at its
    // first half, so nothing is uploaded and the set counts as published.
    static const QStringList pubblicate = {"NORB|NORB2017", "TRUMELA|ILVO VASTRONE 2017",
                                           "TRUMELA_TEST|ILVO VASTRONE 2017", "TRUMELA_GOOGLE|ILVO VASTRONE 2017"};
    // What goes to these clients is the zip on the web: one that did not get there is no set delivered.
    const bool pubblicato = !pubblicate.contains(chiave) ||
                            PUBBLICA_FILE_FOTO_SUL_WEB(stato.indice_file, ente.toUpper(), stato.nome_file_zip_NORB,
                                                       griglia_info->TextMatrix(Destinazione, 1));
    QString generate = "Sono state generate " + QString::number(stato.foto_generate) + " foto nella cartella " +
                       stato.cartella_destinazione;
    // A photo listed among the errors is not in the set the client receives.
    if (stato.Conta_Errori > 0)
        generate += "\r\nATTENZIONE: " + QString::number(stato.Conta_Errori) +
                    " errori, le foto della Lista Errori non sono nell'insieme per l'ente";
    // The photos are there, but what goes to the client is the zip.
    if (!zipOk)
        corsa.Concludi("!", "Processo Concluso",
                       generate + "\r\nATTENZIONE: lo zip per l'ente non è stato creato, le foto non sono pronte "
                                  "per l'invio");
    else if (!pubblicato)
        corsa.Concludi("!", "Processo Concluso",
                       generate + "\r\nATTENZIONE: lo zip per l'ente non è stato pubblicato sul WEB: resta nella "
                                  "cartella per l'invio a mano");
    else
        corsa.Concludi(stato.Conta_Errori > 0 ? "!" : "", "Processo Concluso", generate);
    // Zeroed only after the closing text has used it, so the next run's total starts from nothing.
    stato.foto_generate = 0;
}

// Adds the KQ photos in a tree of foto/Giro-…/Rilevazione-…/role below the destination. It runs
// after the final zip. A folder that cannot be made throws and ends the whole run, whereas a
// faulted copy is trapped in copiaFoto and the loop goes on.
void frm_GeneraFotoPerEnte::insiemeKq()
{
    const QString azienda = main_prg::Azienda.toUpper();
    // Takes the last character off, meant for the closing slash: "D:/set/" becomes "D:/set". The
    // cell must not be empty, as chopped(1) needs at least one character.
    const QString base = griglia_info->TextMatrix(Destinazione, 1).chopped(1);
    QString r = base;
    // Positions count from 0, so these are characters 48 to 55 and 57 to 64 of `extra`. They are
    // joined without a slash and extend the last folder's name: "D:/set" with "A", "B" and
    // 20170305 gives "D:/setA_B_20170305".
    if (azienda == "ZAQ_METERS")
        r += stato.extra.mid(47, 8).trimmed() + "_" + stato.extra.mid(56, 8).trimmed() + "_" + stato.data_creazione;
    if (!QDir().mkpath(r + "/foto"))
        throw interruzioni::Guasto{"Impossibile creare la cartella " + r + "/foto"};
    r += "/foto/";
    const QString p6 = Fuzioni::RiempiCampo(stato.Progressivo, "N", 6);
    stato.cartella_sorgente =
        main_prg::DirFOTO + (azienda == "ZAQ_METERS" ? "zaq_meters_torino" : "mulvo_duvodo") + "/KQ/Lav_" + p6 + "/";
    MySql::Recordset rs;
    // Matches on work order and sequence together, and brings in the reading's date and time for
    // the file names. Being an inner join, it leaves out KQ rows that have no reading.
    const QString sql =
        "select kq.*,l.extra, l.data_lettura, l.ora_lettura  from letture_kq kq inner join letture l on "
        "kq.lavorazione_id = l.lavorazione_id and kq.sequenza = l.sequenza where l.lavorazione_id=? "
        "and numero_invio =?";
    if (!MySql::Esegui(1, rs, sql, {main_prg::IdLavorazioneCorrente, stato.numero_invio}, "GENERA FOTO"))
        throw interruzioni::Guasto{MySql::UltimoErrore};
    // Ties each column of the KQ record to its photo number and subfolder. The number goes into
    // the file name and the copy, so reordering the rows is harmless but renumbering them is not.
    static const struct {
        const char *colonna;
        quint8 n;
        const char *cartella;
    } ruoli[] = {{"guasto", 1, "Guasti"},       {"notifica1", 2, "Notifiche"},
                 {"notifica2", 3, "Notifiche"}, {"notifica3", 4, "Notifiche"},
                 {"notifica4", 5, "Notifiche"}, {"amministratore", 6, "TargheAmministratori"}};
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString extra = rs.Txt("extra");
        const std::optional<QString> giro = foto::LivelloSicuro("Giro-" + extra.mid(8, 8).trimmed());
        const std::optional<QString> rilevazione = foto::LivelloSicuro("Rilevazione-" + extra.mid(16, 8).trimmed());
        // The empty defaults only serve the text of the error. If either level was refused, the
        // test below throws before mkpath is reached, so no folder with a missing level is
        // created.
        const QString f = r + giro.value_or(QString()) + "/" + rilevazione.value_or(QString());
        if (!giro || !rilevazione || !QDir().mkpath(f))
            throw interruzioni::Guasto{"Impossibile creare la cartella " + f};
        stato.cartella_destinazione = f;
        for (const auto &ruolo : ruoli) {
            // A blank column means the record has no photo for that role; its subfolder is then
            // not created either.
            if (rs.Txt(ruolo.colonna).trimmed().isEmpty())
                continue;
            const QString sotto = f + "/" + ruolo.cartella + "/";
            if (!QDir().mkpath(sotto))
                throw interruzioni::Guasto{"Impossibile creare la cartella " + sotto};
            CREA_SINGOLA_FOTO_KQ(ruolo.n, rs.Txt("sequenza"), rs.Txt("pdr"), rs.Txt("data_lettura"),
                                 rs.Txt("ora_lettura"), sotto);
        }
    }
}

// Copies up to three photos for each new user of one fixed town with readings of 2016. It replaces
// the town, the folders, the reading fields and the final names in the state, so it can only run
// once the ordinary loop has finished with them.
void frm_GeneraFotoPerEnte::insiemeNuoveUtenze()
{
    stato.Comune = "CARMIGNANO DI BRENTA";
    // The time to the second in the name gives each run its own folder, such as one ending in
    // _20170305_140709.
    stato.cartella_destinazione = main_prg::DirFOTO + "linea_bulmo_sede/NEW_" + stato.Comune + "_" +
                                  QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss");
    if (!QDir().mkpath(stato.cartella_destinazione))
        throw interruzioni::Guasto{"Impossibile creare la cartella " + stato.cartella_destinazione};
    // The slash is added after the folder is made, because file names are later appended directly
    // to this path.
    stato.cartella_destinazione += "/";
    stato.cartella_sorgente = main_prg::DirFOTO + "linea_bulmo_sede/NEW/";
    MySql::Recordset rs;
    // right(…, 4) compares the last four characters, so it finds only dates stored with the year
    // at the end, such as 25/03/2016.
    if (!MySql::Esegui(1, rs, "select * from nuove_utenze where localita=? and right(data_lettura,4) = '2016'",
                       {stato.Comune}, "GENERA FOTO"))
        throw interruzioni::Guasto{MySql::UltimoErrore};
    for (; !rs.Eof(); rs.MoveNext()) {
        stato.data_lettura = rs.Txt("data_lettura");
        // A valid date is turned round to the form 20160325; text that is not a date stays as it
        // was read.
        if (Fuzioni::IsData(stato.data_lettura))
            stato.data_lettura = Fuzioni::ValoreData(stato.data_lettura).toString("yyyyMMdd");
        stato.ora_lettura = foto::OraCompatta(rs.Txt("ora_lettura"));
        stato.matricola = rs.Txt("matricola");
        // A record whose note gives no base name is skipped without an error line, since its
        // photos could not be named.
        const std::optional<QString> base = foto::BaseNuovaUtenza(rs.Txt("Nota"));
        if (!base)
            continue;
        // Index k holds the name ending in k + 1, so photo 2 finds "…2.jpg" at index 1, as
        // CREA_SINGOLA_FOTO_NEW expects.
        for (int k = 0; k < 3; ++k)
            stato.Nome_Finale_Foto[size_t(k)] = *base + QString::number(k + 1) + ".jpg";
        for (quint8 n = 1; n <= 3; ++n)
            if (rs.Txt("flag_foto_" + QString::number(n)).trimmed() == "1")
                CREA_SINGOLA_FOTO_NEW(n);
    }
}

// Moves the two gauge frames to match the share of photos done. When no measures come back the
// frames stay as they were.
void frm_GeneraFotoPerEnte::aggiornaIndicatori(int fatte)
{
    const std::optional<foto::Indicatori> i = foto::IndicatoriAvanzamento(fatte, stato.foto_interessate);
    if (!i)
        return;
    const int larghezza = f111->width();
    // The divisions are between integers and drop the remainder: a computed height of 100 gives 6.
    f1->setGeometry(0, i->alto1 / 15, larghezza, i->altezza1 / 15);
    f2->setGeometry(0, i->alto2 / 15, larghezza, i->altezza2 / 15);
}
