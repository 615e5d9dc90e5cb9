// The main window's checks of the firm's work: the missing-photo check and its report, the OCR
// service label and the photo count of a work order.

#include "mainwindow/frm_main.h"
#include "mainwindow/services/Controlli_Foto.h"
#include "mainwindow/services/Servizi_Web.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/frm_Griglia_Excel.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTimer>

namespace {

// Title shared by the questions, the wait message, the progress panel and the guard object of the
// photo check, so that they all read as one procedure.
const QString Titolo = QStringLiteral("Procedura verifica foto");
const QString InCorso = QStringLiteral("Procedura verifica foto in corso.... attendere...");

// Reads the stored missing-photo rows of LavorazioneCorrente and shows them in a modal grid. It
// starts no check itself, so lFoto_DblClick can call it after a run, after a failed run, or when
// the user asks just for the last report.
void mostraReport(QWidget *parent)
{
    QVector<QStringList> righe;
    // A false result ends here with no window and no message from this function; an empty result
    // that was read correctly is a different case and gets its own notice below.
    if (!controllifoto::RigheReport(main_prg::LavorazioneCorrente, righe))
        return;
    if (righe.isEmpty()) {
        main_prg::MostraMessaggio("!", "Avviso report", "Nessuna foto mancante");
        return;
    }
    frm_Griglia_Excel viewer(parent);
    viewer.setWindowTitle("Foto mancanti");
    platform::FlexGrid *g = viewer.griglia_excel;
    const QStringList intestazione = controllifoto::IntestazioneReport();
    // Row 0 holds the headings, so the grid is cut down to that one row first; AddItem then
    // appends the report rows beneath it.
    g->setRows(1);
    g->setCols(int(intestazione.size()));
    for (int c = 0; c < intestazione.size(); ++c) {
        g->setTextMatrix(0, c, intestazione[c]);
        g->setColWidth(c, 1400);
    }
    // Fields are joined by tabs, one per column, so each row must follow the order of
    // IntestazioneReport.
    for (const QStringList &r : righe)
        g->AddItem(r.join('\t'));
    ui::showModal(&viewer);
}

// The base address of the photo pages: the back end's host on the DULM installations.
QString baseFoto(controllifoto::Modo modo)
{
    // Only PerLavorazione takes the address from ftp_host; any other mode uses ftp_dir.
    QString b = (modo == controllifoto::Modo::PerLavorazione ? main_prg::ftp_host : main_prg::ftp_dir).trimmed();
    // The address builders get a base that ends in exactly the slash it needs: "host/foto" becomes
    // "host/foto/", and "host/foto/" is left alone. An empty setting stays empty instead of
    // turning into a lone "/".
    if (!b.isEmpty() && !b.endsWith('/'))
        b += '/';
    return b;
}

} // namespace

// Runs the photo check in the way the installation calls for. PerLavorazione asks one page about
// the current work order, Archivio asks one page with no work order in its address, and the
// remaining path goes through the readings with VerificaPerFoto and a progress panel. Each way has
// its own questions and its own exit, so a change to one does not reach the others.
void frm_main::lFoto_DblClick()
{
    const controllifoto::Modo modo = controllifoto::ModoPerAzienda(main_prg::Azienda);
    const QString base = baseFoto(modo);
    if (modo == controllifoto::Modo::PerLavorazione) {
        // The selection check comes before LavorazioneCorrente is read. Its outcome is not
        // returned here, hence the separate test for an empty work order.
        Fuzioni::ControllaSelezioneLavorazione("CHIUSA");
        if (main_prg::LavorazioneCorrente.trimmed().isEmpty()) {
            main_prg::MostraMessaggio("!", "Errore", "Lavorazione non selezionata");
            return;
        }
        // Yes narrows the check to "LET" and No widens it to "LETSPE"; the text goes into the
        // page's address as it is.
        const QString stato = main_prg::MostraMessaggio("?", Titolo,
                                                        "Vuoi considerare solo le letture allo stato LET o anche "
                                                        "quelle a SPE? Se rispondi Si la procedura considererà solo "
                                                        "lo stato LET")
                                  ? "LET"
                                  : "LETSPE";
        main_prg::MostraMessaggio("+", Titolo, InCorso);
        const platform::HttpResult r =
            servizi::Pagina()(controllifoto::IndirizzoCheckLavorazione(base, main_prg::IdLavorazioneCorrente, stato));
        // The wait message is closed before the result is examined, so that an error or the report
        // does not open on top of it.
        main_prg::ChiudiMessaggio();
        // A failed page is reported but does not stop the flow: the report still opens, with
        // whatever rows are stored at that moment.
        if (QString perche; !controllifoto::PaginaVerificaRiuscita(r, perche))
            main_prg::MostraMessaggio("#", "Errore verifica foto",
                                      "La pagina di verifica foto non ha completato la verifica [ " + perche + " ]");
        mostraReport(this);
        return;
    }
    // Stays false unless the user of a PerFoto installation says yes to all work orders, so the
    // default is always the narrower run.
    bool tutte = false;
    if (modo == controllifoto::Modo::PerFoto) {
        Fuzioni::ControllaSelezioneLavorazione("CHIUSA");
        tutte = main_prg::MostraMessaggio("?", Titolo,
                                          "Vuoi far girare la procedura su tutte le lavorazioni ? Se rispondi No la "
                                          "procedura girerà solo sulla lavorazione selezionata (" +
                                              main_prg::LavorazioneCorrente + ")");
    }
    // No is not a cancel here: it skips the check and shows the result of the previous one.
    if (!main_prg::MostraMessaggio("?", Titolo,
                                   "La procedura potrebbe impiegare alcuni minuti. Vuoi continuare? Se rispondi No "
                                   "vedrai solamente il report dell'ultima verifica")) {
        mostraReport(this);
        return;
    }
    const bool ancheSpe = main_prg::MostraMessaggio(
        "?", Titolo,
        "Vuoi considerare anche le letture allo stato SPE oltre a quella a let, la procedura impiegherà ancora più "
        "tempo, considerando gli ultimi 5 mesi ? Se rispondi No la procedura considererà solo lo stato LET");
    if (modo == controllifoto::Modo::Archivio) {
        main_prg::MostraMessaggio("+", Titolo, InCorso);
        const platform::HttpResult r = servizi::Pagina()(controllifoto::IndirizzoCheckArchivio(base));
        main_prg::ChiudiMessaggio();
        ui::busy(false);
        frmFotomancanti->hide();
        // The report that follows is the last complete check unless the page says it ran.
        if (QString perche; controllifoto::PaginaVerificaRiuscita(r, perche))
            main_prg::MostraMessaggio("!", "Avviso", "Procedura completata.");
        else
            main_prg::MostraMessaggio("#", "Errore verifica foto",
                                      "La pagina di verifica foto non ha completato la verifica [ " + perche + " ]");
        mostraReport(this);
        return;
    }
    // A missing work order matters only when the run is limited to one; with tutte set the check
    // can start without a selection.
    if (!tutte && main_prg::LavorazioneCorrente.trimmed().isEmpty()) {
        main_prg::MostraMessaggio("!", "Errore", "Lavorazione non selezionata");
        return;
    }
    // The check rewrites the table of missing photos: one run, the report read again after it.
    const main_prg::AzioneFinestra azione(Titolo, "Le foto mancanti non sono state aggiornate");
    QWidget *area = frmFotomancanti->parentWidget();
    // Centres a 600 by 120 panel in its parent: with an area of 1000 by 700 it lands at x 200, y
    // 290. It is raised after being shown so that sibling widgets do not cover it.
    frmFotomancanti->setGeometry((area->width() - 600) / 2, (area->height() - 120) / 2, 600, 120);
    frmFotomancanti->show();
    frmFotomancanti->raise();
    ltitolofrm->setText(Titolo);
    lstatofrm->setText("Azzeramento tabella foto mancanti ......." + InCorso);
    ui::busy(true);
    const controllifoto::Selezione s{main_prg::Azienda, tutte, main_prg::LavorazioneCorrente, ancheSpe};
    controllifoto::Esito e;
    // VerificaPerFoto calls back with the current reading and the total, for example 25 and 300,
    // which the label shows as "25/300".
    const bool ok = controllifoto::VerificaPerFoto(s, base, e, [this](int j, int n) {
        lstatofrm->setText("Interrogazione foto di " + QString::number(j) + "/" + QString::number(n) +
                           " righe letture... ");
        // The check keeps the GUI thread busy, so without this call the label would not repaint
        // until the end. It handles whatever events are pending, not just paints.
        QApplication::processEvents();
    });
    // The busy state and the panel are undone before the outcome is looked at, so none of the
    // exits below has to do it. The outcomes are then tested in order: database failure,
    // unrecognised answer, nothing to check, success.
    ui::busy(false);
    frmFotomancanti->hide();
    // The database error goes into the message before mostraReport runs its own reading, which
    // could replace UltimoErrore.
    if (!ok) {
        main_prg::MostraMessaggio(
            "#", "Errore verifica foto",
            "Attenzione! La procedura di verifica foto ha generato un errore alla fase: 0 "
            "Rilanciare la funzione se dovesse ridare errore, contattare l'assistenza\r\nERRORE: " +
                MySql::UltimoErrore);
        mostraReport(this);
        return;
    }
    // Here the run itself returned true but a page's answer was not recognised. The address goes
    // to the log as well as to the message, and no report follows.
    if (!e.risposta) {
        main_prg::ScriviLog("Errore verifica foto, url: " + e.indirizzo + "  errore: risposta non riconosciuta");
        main_prg::MostraMessaggio(
            "#", "Errore verifica foto",
            "Attenzione! La procedura di verifica foto ha generato un errore alla fase: " + QString::number(e.fase) +
                " Prego contattare l'assistenza [url:" + e.indirizzo + "] [risposta url]: " + e.testo);
        return;
    }
    if (e.letture == 0) {
        main_prg::MostraMessaggio("!", "Avviso", "Non sono stati trovati record di lettura da verificare!");
        return;
    }
    main_prg::MostraMessaggio("!", "Avviso", "Procedura completata.\r\nFoto mancanti : " + QString::number(e.mancanti));
    // Created after the success message and alive until the function returns, so it covers the
    // report alone and not the finished check.
    main_prg::DopoIlLavoro dopo(QStringLiteral("il report delle foto mancanti"));
    mostraReport(this);
}

// Runs the OCR check and paints its result on the label. The timer is stopped first and started
// again at the end, so it cannot fire during the check and its interval counts from the moment the
// check is over. An early return added in between would leave the timer stopped.
void frm_main::lOCR_Click()
{
    Timer_verifica_ocr->stop();
    lOCR->setText("...");
    controllifoto::ControlloOcr c;
    c.azienda = main_prg::Azienda;
    c.adesso = QDateTime::currentDateTime();
    c.cartellaBattiti = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "cartella_ocr", {});
    // Trimmed and upper-cased so that " base " still matches "BASE". Installations other than the
    // two named below leave the page list as ControlloOcr creates it.
    const QString a = main_prg::Azienda.trimmed().toUpper();
    if (a == "BASE")
        c.pagine =
            QStringList{main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "pagina_ocr_base_1", {}),
                        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "pagina_ocr_base_2", {})};
    else if (a == "MULVO")
        c.pagine =
            QStringList{main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "pagina_ocr_mulvo", {})};
    // Only the exact text "OK" counts as success; any other result turns the label red.
    const bool ok = controllifoto::VerificaOcr(c) == "OK";
    // QColor::name gives the form a style sheet accepts: QColor(0, 255, 0) becomes "#00ff00".
    lOCR->setStyleSheet(QString("background-color: %1;").arg(ok ? QColor(0, 255, 0).name() : QColor(255, 0, 0).name()));
    lOCR->setText("OCR");
    Timer_verifica_ocr->start();
}

// Looks at nothing and changes nothing: it just sends the user to the OCR station.
void frm_main::VerificaProcessoOcr()
{
    main_prg::MostraMessaggio("!", "Verifica processo OCR",
                              "Il controllo del processo OCR sulla postazione remota non è disponibile su questa "
                              "piattaforma: verificarne lo stato direttamente sulla postazione OCR.");
}

// Shows the photo count of the current work order, read from the table of readings now in use.
void frm_main::ContaFoto()
{
    Fuzioni::ControllaSelezioneLavorazione("CHIUSA");
    const QString n = main_prg::LavorazioneCorrente.trimmed();
    // "0" is treated like an empty number: both mean that no work order is chosen.
    if (n.isEmpty() || n == "0") {
        main_prg::MostraMessaggio("#", "Conteggio Foto", "Lavorazione non selezionata, prego provvedere");
        return;
    }
    QString testo;
    // When the count cannot be produced, nothing is shown from here; testo is used only after a
    // true result.
    if (controllifoto::TestoConteggioFoto(main_prg::TabellaLetture, n, testo))
        main_prg::MostraMessaggio("", "Conteggio foto", testo);
}
