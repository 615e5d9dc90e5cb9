// The main window's deliveries and checks as the operator meets them: the map handed to the
// system's browser, the distances frame, a notice change on a load, the photo label's colour and
// the quick photo's refusals, the daily counts per meter reader, the walk-by and self-reading
// services, the commands that no control invokes and the coded localities' window (pictures with
// ZUX_SCREENSHOT_DIR set).

#include "ConsegneDb.h"
#include "GeocodificaFinta.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/frm_Modifica_Localita.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "mainwindow/services/Servizi_Web.h"
#include "platform/Spreadsheet.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "startup/Caricamenti.h"
#include "startup/Installazione_Privata.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LettureDiProva.h"
#include "support/LogCatturato.h"
#include "support/RichiesteViste.h"
#include "support/Schermate.h"
#include "support/TestFiles.h"
#include "support/TriggerDiProva.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Stands in for the system's browser.
class Browser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> aperti;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, which is why it has to be a
    // slot taking one QUrl. It keeps the address and opens nothing.
    void apri(const QUrl &u) { aperti << u; }
};

// Each test starts with a new main window in which work order 5, with 40 readings, is already
// open. Addresses meant for the system's browser end up in the fixture's own object, where they
// can be read back.
class ConsegneFinestreTest : public zt::ConsegneDbTest {
protected:
    std::unique_ptr<frm_main> w;
    Browser browser;

    void SetUp() override
    {
        zt::ConsegneDbTest::SetUp();
        // Work orders and contracts are emptied because SetUp inserts the same ids again for each
        // test.
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "delete from ente");
        exec(mainDb(), "ALTER TABLE ente ADD COLUMN IF NOT EXISTS fascie_orarie varchar(30) DEFAULT ''");
        // Contract 1 has two time bands, for the notice change, and contract 2 is the one that the
        // attempts extract looks up by name.
        exec(mainDb(), "insert into ente (ente_id, ente_nome, fascie_orarie) values (1, 'ACQUE BERGAMO', "
                       "'8-12,14-18'), (2, 'SOMBREL', '')");
        exec(siteDb(), "delete from caricofile");
        zt::LavorazioneDiProva l;
        l.progressivo = 5;
        l.letture = 40;
        QString errore;
        ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
        // Latitudes are written with a decimal comma and longitudes with a point, so the map and
        // the distances meet both forms. Sequence 1 gets 45,01 and sequence 12 gets 45,012.
        exec(siteDb(), "update letture set lavorazione_id=progressivo, latitudine=concat('45,0', sequenza), "
                       "longitudine='9.67', modalita_preavviso=1");
        Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[1];
        // The whole record goes back to its defaults before the name and id are set. Tests switch
        // on flags such as legge_218 in this global table, and these would otherwise carry over.
        a = Fuzioni::RecordAppalto{};
        a.ente_nome = "ACQUE BERGAMO";
        a.ente_id = 1;
        main_prg::Azienda = "DEMO";
        main_prg::ModalitaAccesso = 0;
        QDesktopServices::setUrlHandler("https", &browser, "apri");
        w = std::make_unique<frm_main>();
        w->PARTENZA_DEL_SISTEMA();
        // The opening timer is stopped so that it can't fire in the middle of a test; the steps
        // that fill the list and open the work order are called by hand below.
        w->timer_apertura->stop();
        w->resize(1440, 900);
        w->show();
        w->RESIZE_GRIGLIE();
        w->APRI_LISTA_LAVORAZIONI({}, {}, {});
        const int r = w->Griglia_Lav->FindRow("5", w->Griglia_Lav->ColIndex("lav"));
        ASSERT_GT(r, 0);
        w->Griglia_Lav->setRow(r);
        w->Griglia_Lav_DblClick();
    }

    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("https");
        w.reset();
        zt::expectNoModalLeft();
        zt::ConsegneDbTest::TearDown();
    }

    // Chooses the data rows of a grid (1-based), in this order.
    template <class G> static void scegli(G *g, const QList<int> &righe)
    {
        // The old selection goes first, because the rows are then added one at a time with Select,
        // which keeps those already chosen. An empty list therefore leaves nothing selected.
        g->clearSelection();
        for (int r : righe)
            g->selectionModel()->select(g->model()->index(r - 1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(ConsegneFinestreTest, LaMappaVaAlBrowserELeDistanzeNellaCornice)
{
    // The second reading's latitude is no place on the earth: left out of the map, named in the log.
    const QString fuori = w->Griglia->TextMatrix(2, w->Griglia->ColIndex("id"));
    // The id was read from the grid's second row, so the change hits the reading shown there
    // whatever its sequence. Latitudes end at 90 degrees, so 145 can't be a place.
    exec(siteDb(), "update letture set latitudine='145' where id=" + fuori);
    zt::LogCatturato log;
    scegli(w->Griglia, {1, 2, 3});
    w->btGps_Click();
    ASSERT_EQ(browser.aperti.size(), 1) << port.dump().toStdString();
    const QString indirizzo = browser.aperti[0].toString(QUrl::FullyEncoded);
    EXPECT_TRUE(indirizzo.startsWith("https://maps.zux4.it/maps/googlemap_new_per_ZUX_4_multiGPS.php?"))
        << indirizzo.toStdString();
    // Three readings are selected and one is left out, so the address must announce two points:
    // the count follows the points sent, not the selection.
    EXPECT_TRUE(indirizzo.contains("numpunti=2&latitudini=")) << indirizzo.toStdString();
    EXPECT_TRUE(log.contiene("Posizione GPS non valida lasciata fuori dalla mappa: lettura " + fuori))
        << log.testo().toStdString();
    EXPECT_TRUE(indirizzo.contains("&zoom=")) << indirizzo.toStdString();

    // Only the read ones are listed.
    exec(siteDb(),
         "update letture set stato='LET', data_lettura='02/11/2026', ora_lettura=concat('10:', 10 + sequenza) "
         "where progressivo=5 and sequenza<=6");
    // The other read ones have times made of 10 plus their sequence, from 10:11 on. At 10:00 this
    // reading comes first in time, which is why its row is expected at the top of the distances.
    exec(siteDb(), "update letture set stato='LET', data_lettura='02/11/2026', ora_lettura='10:00' where id=" + fuori);
    scegli(w->Griglia, {1, 2, 3, 4, 5, 6, 7, 8});
    w->btKM_Click();
    EXPECT_TRUE(w->frKm->isVisible());
    EXPECT_EQ(w->grdKm->Rows(), 5);
    EXPECT_EQ(w->grdKm->FindRow("posizione non valida", 8), 1); // the first read, at 10:00
    QTest::qWait(50);
    zt::screenshot(w.get(), "frm_main_distanze");
    // Saved under the name asked, in the format the name says.
    QTemporaryDir cartella;
    for (const QString &nome : {QString("distanze.xls"), QString("distanze.xlsx"), QString("distanze")}) {
        SCOPED_TRACE(nome.toStdString());
        // A name without an ending is expected to gain .xlsx; a name that already has one of the
        // two endings is kept as typed.
        const QString scritto =
            cartella.filePath(nome.endsWith(".xls") || nome.endsWith(".xlsx") ? nome : nome + ".xlsx");
        port.answerFile(cartella.filePath(nome));
        w->cKmSalva_Click();
        // The first bytes tell the two formats apart, so the contents must agree with the ending
        // and not just the file's name.
        EXPECT_EQ(zt::readFile(scritto).left(4), QByteArray(nome.endsWith(".xls") ? "\xD0\xCF\x11\xE0" : "PK\x03\x04"));
        const auto righe = platform::spreadsheet::readSheet(scritto, 0);
        ASSERT_TRUE(righe);
        EXPECT_EQ(righe->size(), 5);
        EXPECT_EQ(righe->value(1).value(8), "posizione non valida");
    }
    // Three saves leave two files: the name without an ending became distanze.xlsx and so replaced
    // the one saved just before it.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), (QStringList{"distanze.xls", "distanze.xlsx"}));
    w->cKmEsci_Click();
    EXPECT_FALSE(w->frKm->isVisible());
    // Escape closes it too, from the grid that has the focus once it opens.
    w->activateWindow();
    // A widget has the keyboard focus only inside the active window, so without this wait the
    // focus check below could fail for reasons that have nothing to do with the frame.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->btKM_Click();
    ASSERT_TRUE(w->frKm->isVisible());
    EXPECT_TRUE(w->grdKm->hasFocus());
    QTest::keyClick(w->grdKm, Qt::Key_Escape);
    EXPECT_FALSE(w->frKm->isVisible());
    scegli(w->Griglia, {1});
    port.clear();
    w->btKM_Click();
    EXPECT_TRUE(port.saw("!", "Prego selezionare almeno due utenti con coordinate GPS"));
}

// On the demonstration installation the operator reaches the appointments, the map and the
// distances by the main window's own buttons, and the street directory beside them.
TEST_F(ConsegneFinestreTest, LaDimostrazioneRaggiungeAppuntamentiMappaEChilometri)
{
    main_prg::Azienda = main_prg::CodiceDimostrazione;
    // The window was prepared for another installation code, so the buttons' visibility and state
    // have to be worked out again after the change.
    w->SET_ABILITA();
    QStringList aperte;
    for (const char *finestra : {"frm_appuntamenti", "frmStradarioBOVINTAEnergia"})
        port.onModal(finestra, [&aperte, finestra](QObject *) {
            aperte << finestra;
            return 0;
        });
    for (QPushButton *b : {w->btAppuntamento, w->btGps, w->btKM, w->BtStradario}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(b->isEnabled());
        // In the command bar beside "Importa", not loose over the menu bar.
        EXPECT_EQ(b->parentWidget(), w->btIn->parentWidget());
        // Sharing the parent isn't enough: a child that was never added to the layout would float
        // over its neighbours. indexOf gives -1 for such a widget.
        EXPECT_NE(b->parentWidget()->layout()->indexOf(b), -1);
    }
    scegli(w->Griglia, {1});
    QTest::mouseClick(w->btAppuntamento, Qt::LeftButton);
    QTest::mouseClick(w->BtStradario, Qt::LeftButton);
    EXPECT_EQ(aperte, QStringList({"frm_appuntamenti", "frmStradarioBOVINTAEnergia"}));
    exec(siteDb(), "update letture set stato='LET', data_lettura='02/11/2026', ora_lettura=concat('10:', 10 + "
                   "sequenza) where progressivo=5 and sequenza<=3");
    scegli(w->Griglia, {1, 2, 3});
    QTest::mouseClick(w->btGps, Qt::LeftButton);
    EXPECT_EQ(browser.aperti.size(), 1) << port.dump().toStdString();
    QTest::mouseClick(w->btKM, Qt::LeftButton);
    EXPECT_TRUE(w->frKm->isVisible()) << port.dump().toStdString();
    // Three readings are both read and selected, so the grid holds the heading and three rows.
    EXPECT_EQ(w->grdKm->Rows(), 4);
    w->resize(1600, 860);
    zt::salvaSchermata(w.get(), "frm_main_dimostrazione_chilometri");
    w->cKmEsci_Click();
    main_prg::Azienda = "DEMO";
}

// "Appuntamenti" books the one reading chosen in the grid: without exactly one, it says so and the
// window does not open.
TEST_F(ConsegneFinestreTest, AppuntamentiSoloConUnaRigaScelta)
{
    main_prg::Azienda = main_prg::CodiceDimostrazione;
    w->SET_ABILITA();
    int aperte = 0;
    port.onModal("frm_appuntamenti", [&aperte](QObject *) {
        ++aperte;
        return 0;
    });
    const struct {
        const char *nome;
        QList<int> righe;
        bool apre;
    } casi[] = {{"nessuna riga", {}, false}, {"due righe", {1, 2}, false}, {"una riga", {2}, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        scegli(w->Griglia, c.righe);
        port.clear();
        aperte = 0;
        QTest::mouseClick(w->btAppuntamento, Qt::LeftButton);
        // The message and the window exclude each other: contains must be true exactly when the
        // case says that nothing opens. With no row or two rows the message appears; with one row
        // it must be absent.
        EXPECT_EQ(zt::RichiesteViste(port.requests).contains("|Appuntamenti|Attenzione. Selezionare una riga"), !c.apre)
            << port.dump().toStdString();
        EXPECT_EQ(aperte, c.apre ? 1 : 0);
    }
    main_prg::Azienda = "DEMO";
}

TEST_F(ConsegneFinestreTest, NuovaDataDiPreavvisoSuUnCarico)
{
    Fuzioni::TabellaAppalti[1].legge_218 = true;
    scegli(w->Griglia_Carichi, {1});
    const QString carico = w->Griglia_Carichi->TextMatrix(1, w->Griglia_Carichi->ColIndex("id"));
    // The readings of this load are first put in the state the check below selects, so the query
    // looks at rows known to exist.
    exec(siteDb(), "update letture set stato='RIS' where progressivo=5 and carico=" + carico);
    // The band picker cancelled: the empty band is written.
    port.answerInput("20/03/2026").cancel().answerYes();
    w->btCambiaScadenza_Click();
    EXPECT_TRUE(port.saw("", "Sono stati aggiornati")) << port.dump().toStdString();
    // Distinct reduces the load to one value only if all its readings got the same date and band.
    // The date typed as 20/03/2026 is stored as 2026-03-20, and nothing follows the bar because
    // the band is empty.
    EXPECT_EQ(
        q("select distinct concat(data_fine, '|', fascia_oraria) from letture where stato='RIS' and carico=" + carico),
        "2026-03-20|");
    // A law-609 contract refuses the command before anything is asked.
    Fuzioni::TabellaAppalti[1].legge_609 = true;
    port.clear();
    w->btCambiaScadenza_Click();
    EXPECT_TRUE(port.saw("!", "Funzionalità NON abilitata"));
}

TEST_F(ConsegneFinestreTest, LaEtichettaFotoDiventaRossaEPoiVerde)
{
    exec(siteDb(), "insert into foto_mancanti (progressivo, sequenza) values (5, 1)");
    // At zero the next tick of the timer counts the missing photos at once, so the single row
    // inserted above turns the label red without waiting.
    w->verifica_foto = 0;
    w->Timer_verifica_foto_Timer();
    EXPECT_TRUE(w->lFoto->styleSheet().contains("#ff0000"));
    QTest::qWait(20);
    zt::screenshot(w.get(), "frm_main_foto_mancanti");
    exec(siteDb(), "delete from foto_mancanti");
    // The row is gone from the table, but the label changes at the next count only. After the
    // first tick, 59 more leave it red and the sixtieth counts again and turns it green.
    for (int i = 0; i < 59; ++i)
        w->Timer_verifica_foto_Timer();
    EXPECT_TRUE(w->lFoto->styleSheet().contains("#ff0000")) << "not counted again before the hour";
    w->Timer_verifica_foto_Timer();
    EXPECT_TRUE(w->lFoto->styleSheet().contains("#00ff00"));
}

TEST_F(ConsegneFinestreTest, LaFotoRapidaChiedeUnaSolaLettura)
{
    struct Caso {
        QList<int> righe;
        const char *testo;
    } casi[] = {{{}, "Prego selezionare un record lettura dalla griglia e ripetere il comando CTRL+\\"},
                {{1, 2}, "Prego selezionare UN SOLO record lettura dalla griglia e ripetere il comando CTRL+\\"}};
    // No row and more than one row are both refused, each with its own text, so the operator knows
    // whether to choose a reading or to drop some.
    for (const Caso &c : casi) {
        scegli(w->Griglia, c.righe);
        port.clear();
        w->MostraFotoDiretta(1);
        EXPECT_TRUE(port.saw("!", c.testo)) << port.dump().toStdString();
    }
}

TEST_F(ConsegneFinestreTest, LEstrazioneEsitoTentativiScriveIlFileScelto)
{
    // The identifier sits at the start of extra. For sequence 1 the text begins with
    // 00000000001231, and the file must show 1231; for the note, FV in segn1 makes the code come
    // from segn2, here 07.
    exec(siteDb(),
         "update letture set stato='SPE', codice_ente=2, data_lettura='02/11/2026', ora_lettura='10:00:00', "
         "lettura_eseguita='E', lettura='15', segn1='FV', segn2='07', extra=concat('0000000000123', sequenza, "
         "'GIRO0001') where progressivo=5 and sequenza in (1, 2)");
    w->menu_export_esito_tentativi_Click();
    ASSERT_TRUE(w->frmExportEsitoTentativi->isVisible());
    EXPECT_EQ(w->cEnteSombrel->currentText(), "SOMBREL");
    // The contract is fixed for this extract: the box shows it but the operator can't choose
    // another.
    EXPECT_FALSE(w->cEnteSombrel->isEnabled());
    port.clear();
    w->Command20_Click();
    EXPECT_TRUE(port.saw("!", "Data obbligatoria"));
    w->lDataExport1->setText("01/11/2026");
    w->lDataExport2->setText("02/11/2026");
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("esiti.csv");
    // A cancelled save writes nothing.
    port.cancel();
    w->Command20_Click();
    EXPECT_FALSE(QFile::exists(file));
    port.answerFile(file);
    w->Command20_Click();
    EXPECT_TRUE(port.saw("", "creato con successo.")) << port.dump().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = f.readAll().split('\n');
    // Identifier without its zeros, service point, day, time, read, the note code behind "FV".
    EXPECT_TRUE(righe.value(1).startsWith("1231;1400005000000;02/11/2026;10:00:00;S;07;"))
        << righe.value(1).constData();
    // The panel's grid shows what was exported: the heading and the two readings set up above.
    EXPECT_EQ(w->griglia_esitisombrel->Rows(), 3);
    QTest::qWait(50);
    zt::screenshot(w.get(), "frm_main_esito_tentativi");
    w->Command60_Click();
    EXPECT_FALSE(w->frmExportEsitoTentativi->isVisible());
}

// Both extracts close on Escape, as on "Uscita": pressed as the panel opens, with the focus where the
// program leaves it (the work-order list had it before), and from whatever control of the panel has it.
TEST_F(ConsegneFinestreTest, LeEstrazioniSombrelSiChiudonoConEsc)
{
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Both commands open the same panel with a different title, so the title is what identifies
    // the failing case in the trace.
    for (void (frm_main::*apri)() :
         {&frm_main::menu_export_esito_tentativi_Click, &frm_main::menu_export_non_letti_da_12_mesi_Click}) {
        for (const bool dallaGriglia : {false, true}) {
            // The focus is first put outside the panel. If opening did not move it, Escape would
            // go to the work-order list and the panel would stay open, which the ancestor check
            // reports before the key is pressed.
            w->Griglia_Lav->setFocus();
            (w.get()->*apri)();
            ASSERT_TRUE(w->frmExportEsitoTentativi->isVisible());
            const QString titolo = w->frmExportEsitoTentativi->windowTitle();
            SCOPED_TRACE(titolo.toStdString() + (dallaGriglia ? " dalla griglia" : " all'apertura"));
            if (dallaGriglia)
                w->griglia_esitisombrel->setFocus();
            QWidget *fuoco = QApplication::focusWidget();
            ASSERT_NE(fuoco, nullptr);
            EXPECT_TRUE(w->frmExportEsitoTentativi->isAncestorOf(fuoco));
            QTest::keyClick(fuoco, Qt::Key_Escape);
            EXPECT_FALSE(w->frmExportEsitoTentativi->isVisible());
        }
    }
}

TEST_F(ConsegneFinestreTest, IConteggiDelGiornoPerLetturista)
{
    // The command counts today's readings, so the dates are worked out from the clock; fixed ones
    // would fall out of the count the next day.
    const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
    const QString ieri = QDate::currentDate().addDays(-1).toString("dd/MM/yyyy");
    struct Lettura {
        int sequenza, terminale;
        const char *stato, *ora, *lettura, *segn1, *segn2;
        QString data;
    } letture[] = {
        {1, 12, "LET", "08:10:00", "15", "", "", oggi}, {2, 12, "LET", "08:55:00", "16", "", "11", oggi},
        {3, 12, "LET", "08:30:00", "", "11", "", oggi}, // closed by a card alone
        {4, 7, "SPE", "14:20:00", "9", "", "", oggi},   {5, 0, "LET", "08:00:00", "1", "", "", oggi}, // no terminal
        {6, 12, "ASS", "08:00:00", "1", "", "", oggi},                                                // not read
        {7, 12, "LET", "08:00:00", "1", "", "", ieri},                                                // another day
    };
    for (const Lettura &l : letture)
        exec(siteDb(), QString("update letture set terminale=%1, stato='%2', ora_lettura='%3', lettura='%4', "
                               "segn1='%5', segn2='%6', segn3='', data_lettura='%7' where progressivo=5 and "
                               "sequenza=%8")
                           .arg(l.terminale)
                           .arg(l.stato, l.ora, l.lettura, l.segn1, l.segn2, l.data)
                           .arg(l.sequenza));
    // Terminal 12 gets a name and terminal 7 stays without one, so the file must show an empty
    // name for it and still keep its row.
    caricamenti::TabellaLetturisti[12].nome = "ROSSI MARIO";
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("conteggi.xlsx");
    port.cancel();
    w->ConteggiLetturisti();
    EXPECT_FALSE(QFile::exists(file));
    port.answerFile(file);
    w->ConteggiLetturisti();
    EXPECT_TRUE(port.saw("", "Processo concluso con successo")) << port.dump().toStdString();
    const std::optional<QList<QStringList>> righe = platform::spreadsheet::readSheet(file, 0);
    ASSERT_TRUE(righe);
    QStringList testo;
    for (const QStringList &r : *righe)
        testo << r.join(';');
    // Sorting makes the comparison independent of the order of the rows in the file. The heading
    // begins with a letter, so it ends up after the rows that begin with a date.
    testo.sort();
    // Readings are grouped by hour and terminal. For 12 at 08, sequences 1 and 2 have a value, so
    // 2 read; sequences 2 and 3 have a card, so 2 cards. Sequence 2 counts in both. Terminal 0,
    // the state ASS and yesterday's reading are left out.
    EXPECT_EQ(testo, (QStringList{oggi + ";08:00;12;ROSSI MARIO;2;2", oggi + ";14:00;7;;1;0",
                                  "Data;Ora;Terminale;Letturista;Lette;Cartoline"}));
    // The table of meter readers is global, so the name is taken out again for the tests that
    // follow.
    caricamenti::TabellaLetturisti[12].nome.clear();

    // With every reading moved to yesterday nothing is left to count, and the command has to say
    // so instead of reporting success.
    exec(siteDb(), "update letture set data_lettura='" + ieri + "'");
    port.answerFile(file);
    w->ConteggiLetturisti();
    EXPECT_TRUE(port.saw("!", "Spiacenti non ci sono conteggi da esportare per oggi"));
}

TEST_F(ConsegneFinestreTest, LettureWalkbyEAutolettureDaiServiziWeb)
{
    QStringList chiesti;
    QByteArray risposta;
    const servizi::LettorePagina prima = servizi::Pagina();
    servizi::Pagina() = [&](const QString &indirizzo) {
        chiesti << indirizzo;
        platform::HttpResult r;
        // Every reply is a successful one at the HTTP level, so the differences between the cases
        // come from the text of the page alone.
        r.ok = true;
        r.status = 200;
        r.body = risposta;
        return r;
    };
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "walkby_host", "http://walkby.test");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_autoletture", "http://auto.test/");
    Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[1];
    // The cases fix how replies are read. OK-25-giro 3 gives 25, the number between the dashes,
    // while ok-25 in small letters is a failure. A self-reading page is shown without its tags,
    // and the word Errore in it turns success into an error.
    struct Caso {
        const char *cliente, *azienda, *risposta;
        bool autoletture; // else walk-by
        const char *tipo, *testo;
        int richieste;
        bool fallita; // a run the command is part of closes with errors; a refusal is no failed step
    } casi[] = {
        {"DULM_WALKBY", "DEMO", "OK-25-giro 3", false, "", "Sono state acquisiste 25", 1, false},
        {"DULM_WALKBY", "DEMO", "ok-25", false, "!", "Problema nell'acquisiszione delle letture dal portale SENSUS", 1,
         true},
        {"dulm_walkby", "DEMO", "OK-25", false, "!", "Funzione non abilitata", 0, false},
        {"Bruk", "MULVO", "<html><body>Recuperate 12 autoletture</body></html>", true, "", "Recuperate 12 autoletture",
         1, false},
        {"BRUK", "MULVO", "<body>12 lette, Errore su 3</body>", true, "#", "Errore imprevisto - 12 lette, Errore su 3",
         1, true},
        {"BRUK", "DEMO", "", true, "!", "Funzionalità non abilitata", 0, false},
    };
    for (const Caso &c : casi) {
        a.ente_nome = c.cliente;
        main_prg::Azienda = c.azienda;
        risposta = c.risposta;
        chiesti.clear();
        port.clear();
        // A new run for each case, so that Fallita() speaks of this command and not of a failure
        // recorded by the one before.
        const main_prg::CorsaUnMessaggio corsa;
        if (c.autoletture)
            w->menu_recupero_autoletture_Click();
        else
            w->acquisisci_letture_walkby_Click();
        EXPECT_TRUE(port.saw(c.tipo, QString::fromUtf8(c.testo))) << c.cliente << " " << port.dump().toStdString();
        EXPECT_EQ(corsa.Fallita(), c.fallita) << c.cliente << " " << corsa.Guasto().toStdString();
        // A refusal must come before any request: an installation or client that isn't entitled
        // leaves the list of addresses empty.
        EXPECT_EQ(chiesti.size(), c.richieste) << c.cliente;
        if (c.autoletture && c.richieste) {
            EXPECT_EQ(chiesti.value(0), "http://auto.test/ZUX_4/recupera_autoletture_bruk.php?progressivo=5");
        }
    }
    a.ente_nome = "DULM_WALKBY";
    main_prg::Azienda = "DEMO";
    risposta = "OK-3";
    chiesti.clear();
    w->acquisisci_letture_walkby_Click();
    EXPECT_EQ(chiesti.value(0), "http://walkby.test/zux-walkby/api/exportroute/1/5");
    // No work order entered: the walk-by command stops at its first message.
    const QString corrente = main_prg::LavorazioneCorrente;
    // A work order number of 0 counts as none entered, so the command has to stop before it asks
    // the service anything.
    main_prg::LavorazioneCorrente = "0";
    port.clear();
    w->acquisisci_letture_walkby_Click();
    EXPECT_TRUE(port.saw("!", "Prego entrare nella lavorazione interessata."));
    main_prg::LavorazioneCorrente = corrente;
    servizi::Pagina() = prima;
    a.ente_nome = "ACQUE BERGAMO";
}

TEST_F(ConsegneFinestreTest, LaRiaperturaDaFoglioElencaLeRigheScartate)
{
    // The sheet is matched to the readings by pdr, so both readings get one that appears in the
    // file.
    lettura(138, 1, {{"pdr", 2002}, {"stato", "SPE"}});
    lettura(138, 2, {{"pdr", 3003}, {"stato", "SPE"}});
    QTemporaryDir dir;
    const QString file = dir.filePath("coordinate.xlsx");
    const auto riga = rigaCoordinate;
    platform::spreadsheet::SheetData s;
    // The first row holds the headings, the second is good, the third has an impossible latitude.
    // The message counts rows as the operator sees them in the sheet, headings included, hence
    // riga 3.
    s.rows = {riga("pdr", "longitudine", "latitudine"), riga("2002", "9.5", "45.5"), riga("3003", "9.5", "145")};
    ASSERT_TRUE(platform::spreadsheet::writeXlsx(file, {s}));
    zt::LogCatturato log;
    port.clear();
    port.answerFile(file).answerInput("138");
    w->RiapriLettureConCoordinateXls();
    EXPECT_TRUE(port.saw("", "Letture riaperte: 1\r\nScartate: 1\r\nriga 3 (pdr 3003): latitudine non valida: 145"))
        << port.dump().toStdString();
    EXPECT_TRUE(log.contiene("Riapri letture con coordinate, scartata: riga 3 (pdr 3003)"))
        << log.testo().toStdString();
    // One bad row doesn't hold back the others: 2002 is reopened, with state NUL and its new
    // latitude, while 3003 keeps SPE and an empty latitude.
    EXPECT_EQ(q("select group_concat(concat(pdr, ':', stato, ':', latitudine) order by pdr) from letture where "
                "progressivo=138"),
              "2002:NUL:45.500000,3003:SPE:");
}

// A geolocation stopped by a statement the database refused is no "Ok": it says where it stopped and
// how many readings it had placed.
TEST_F(ConsegneFinestreTest, LaGeolocalizzazioneInterrottaNonDiceOk)
{
    // Three readings lose their coordinates, so there is one to place, one that will be refused
    // and one after it.
    exec(siteDb(), "update letture set latitudine='', longitudine='', codice_ente=7, stato='LET' where progressivo=5 "
                   "and sequenza<=3");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_geocodifica", "http://geo.prova/");
    const servizi::LettorePagina prima = servizi::Pagina();
    servizi::Pagina() = zt::GeocodificaFinta();
    {
        // The trigger stays for this block alone. It refuses the update of sequence 2 only when it
        // writes the satellite value named in the condition, so other updates of that reading
        // pass. Sequence 1 is placed, the second stops the run, and the message has to report 1.
        const zt::TriggerDiProva rifiuto(siteDb(), "geo_rifiuta",
                                         "before update on letture for each row begin if old.sequenza = 2 and "
                                         "new.numero_satelliti = 12 then signal sqlstate '45000' set "
                                         "message_text='rifiutato dalla prova'; end if; end");
        port.clear();
        // The two answers are the work order and the contract code 7, which was given to the three
        // readings above.
        port.answerInput("5").answerInput("7");
        w->GeolocalizzaLettureSenzaCoordinate();
    }
    servizi::Pagina() = prima;
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_geocodifica", "");
    EXPECT_TRUE(port.saw("#", "Geolocalizzazione interrotta per un errore nella lavorazione 5"))
        << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Letture geolocalizzate prima dell'errore: 1")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Ok. Letture geolocalizzate"));

    // Without the page's address nothing is asked, nothing placed, and no "Ok" says otherwise.
    const QString poste = q("select count(*) from letture where latitudine<>''");
    port.clear();
    // No answers are queued for this call: without the address the command must stop before its
    // first question.
    w->GeolocalizzaLettureSenzaCoordinate();
    EXPECT_TRUE(port.saw("!", "server_geocodifica) non impostato: nessuna lettura è stata geolocalizzata"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Ok")) << port.dump().toStdString();
    EXPECT_EQ(q("select count(*) from letture where latitudine<>''"), poste);
}

// A repair over several work orders commits each one by itself: when a later one fails, its box
// names the ones already done, which stay so, instead of telling that nothing changed.
TEST_F(ConsegneFinestreTest, UnaRiparazioneFermataDiceLeLavorazioniGiaFatte)
{
    struct Caso {
        const char *nome;
        void (frm_main::*comando)();
        const char *rifiuto; // the trigger that fails the second work order's step
        const char *fatto;   // what the first work order shows done
        const char *atteso;
    } casi[] = {
        {"libri", &frm_main::RinumeraLibri, "before update on letture",
         "select group_concat(libro order by sequenza) from letture where progressivo=1178",
         "Errore nella rinumerazione della lavorazione 1179"},
        {"trasporto dati", &frm_main::RigneraTrasportoDati, "before insert on spedizione_letture",
         "select group_concat(progressivo) from trasporto_dati",
         "Errore nel salvataggio in trasporto dati della lavorazione 1179"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Both tables start empty for each case, so what the query finds afterwards was written by
        // this repair.
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from trasporto_dati");
        lettura(1178, 1, {{"pdr", 11}, {"stato", "SPE"}});
        lettura(1179, 1, {{"pdr", 21}, {"stato", "SPE"}});
        {
            // Only rows of work order 1179 are refused. 1178 comes first in the list and is
            // committed before the failure, so it has to survive it.
            const zt::TriggerDiProva t(siteDb(), "zt_rifiuta",
                                       QString(c.rifiuto) +
                                           " for each row begin if new.progressivo = 1179 then signal sqlstate "
                                           "'45000' set message_text='rifiutato dalla prova'; end if; end");
            port.clear();
            port.answerInput("1178,1179");
            (w.get()->*c.comando)();
        }
        EXPECT_TRUE(port.saw("#", c.atteso)) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "Lavorazioni già completate, che restano così: 1178. Le lavorazioni successive non "
                                  "sono state cambiate."))
            << port.dump().toStdString();
        EXPECT_FALSE(port.saw("#", "nessun libro è stato cambiato")) << port.dump().toStdString();
        // For the books, the one reading of 1178 must have been renumbered to 10. For the
        // transport data, 1178 alone in the table shows that nothing of 1179 was left behind by
        // its failed step. The comparison with a QString compares the text, not the pointers.
        EXPECT_EQ(scalar(siteDb(), c.fatto), c.nome == QStringLiteral("libri") ? "10" : "1178");
    }
}

// A replacement added whose work order's counters could not be recounted is no "con successo".
TEST_F(ConsegneFinestreTest, UnaSostituzioneNonRicontataNonDiceConSuccesso)
{
    main_prg::Azienda = "CUVELSTO2000";
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) values "
                   "(133, 1, 61)");
    // The user code 501 typed by the operator is looked up in this row, which supplies the data
    // for the replacement.
    exec(siteDb(), "insert into trasporto_dati (id, codice_utente, utente, indirizzo, civico, comune, ubicazione, "
                   "lettura, matricola, stato) values (10, '501', 'BIANCHI', 'VIA PO', '3', 'ASTI', 'CANTINA (1)', "
                   "'500', 'M1', 'LET')");
    lettura(61, 4, {{"indice_file", 900}, {"stato", "LET"}});
    // The setting starts empty, so the value found at the end was written by this command.
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
    port.clear();
    port.answerInput("501").answerYes();
    {
        // The refusal hits the update of the counters in the main database, while the new reading
        // goes into the site database. The insertion therefore stands and only the recount fails.
        const zt::TriggerDiProva t(mainDb(), "zt_rifiuta", zt::TriggerDiProva::Rifiuta("update", "lavorazione"));
        w->menu_nuova_sostituzione_Click();
    }
    // One reading was there before and one was added: the failed recount doesn't undo the
    // replacement.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=61"), "2");
    EXPECT_TRUE(port.saw("!", "Inserimento completato.\r\nAttenzione! I contatori della lavorazione 61 non sono stati "
                              "ricalcolati"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
    // The work order that could not be recounted is noted as its id and its number, 133 and 61, so
    // the stale counters are not forgotten.
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", ""), "133|61");
    // Settings outlast the test, so the note is cleared; left there, it would still name a work
    // order that belongs to this test alone.
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
}

TEST_F(ConsegneFinestreTest, IComandiCheNessunControlloInvoca)
{
    // The sector switch: work orders and files swap, the load panel stays.
    const int passaggi[][2] = {{1, 2}, {2, 1}, {3, 3}};
    for (const auto &p : passaggi) {
        w->SettoreSelezionato = p[0];
        w->AlternaSettoreLavorazioniFile();
        EXPECT_EQ(w->SettoreSelezionato, p[1]) << p[0];
    }

    // The older note filter: the picker's answer, or nothing when it is cancelled.
    w->qSegn.clear();
    port.onModal("frm_Segnalazioni", [](QObject *o) {
        o->setProperty("CodiceSelezionato", "('10','20')");
        return 1;
    });
    w->FiltraPerSegnalazioni();
    // The condition begins with "and" so that it can be appended to a query that already has one.
    // It repeats the list for each of the three note columns, because a code may be in any of
    // them.
    EXPECT_EQ(w->qSegn, " and (segn1 in ('10','20') or segn2 in ('10','20') or segn3 in ('10','20')) ");
    port.onModal("frm_Segnalazioni", [](QObject *o) {
        o->setProperty("CodiceSelezionato", "###CANCELLASEGN###");
        return 0;
    });
    const QString prima = w->qSegn;
    w->FiltraPerSegnalazioni();
    EXPECT_EQ(w->qSegn, prima);
    // A catalogue that cannot be read opens no picker of codes it does not know.
    PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
    exec(mainDb(), "rename table segnalazioni to segnalazioni_altrove");
    port.clear();
    w->FiltraPerSegnalazioni();
    // The table gets its name back before the checks, so the steps that follow find it again
    // whatever the checks say.
    exec(mainDb(), "rename table segnalazioni_altrove to segnalazioni");
    EXPECT_TRUE(port.saw("#", "Errore nel leggere le segnalazioni dell'ente")) << port.dump().toStdString();
    EXPECT_EQ(w->qSegn, prima);
    w->qSegn.clear();

    // Without a current work order the new-load command only warns.
    const QString lavorazione = main_prg::LavorazioneCorrente;
    const QString appalto = main_prg::AppaltoCorrente;
    // Both the work order and the contract are cleared, then restored from the copies further
    // down, because the rest of the test goes on with the same window.
    main_prg::LavorazioneCorrente.clear();
    main_prg::AppaltoCorrente.clear();
    port.clear();
    w->NuovoCaricoLavorazione();
    w->FiltraPerSegnalazioni();
    EXPECT_TRUE(port.saw("!", "Prego selezionare una lavorazione a cui creare il carico")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Non hai ancora selezionato una lavorazione, prego procedere"));
    main_prg::LavorazioneCorrente = lavorazione;
    main_prg::AppaltoCorrente = appalto;

    // The coded localities' window opens and closes, reading and writing nothing.
    const QString righe = q("select count(*) from letture");
    bool aperta = false;
    port.clear();
    port.onModal("frm_Modifica_Localita", [&](QObject *o) {
        // The real window arrives as a plain QObject. If it were of another class the cast would
        // give null, aperta would stay false and the test would fail without touching it.
        auto *f = qobject_cast<frm_Modifica_Localita *>(o);
        aperta = f && f->Griglia && f->TimerApertura->isActive();
        if (f) {
            // The opening step is run by hand while the timer is still waiting, so the picture is
            // taken of a window that has finished opening and not of an empty one.
            f->TimerApertura_Timer();
            zt::screenshot(f, "frm_Modifica_Localita");
            f->btEsci->click();
        }
        return 0;
    });
    EXPECT_TRUE(finestre::MostraModale("frm_Modifica_Localita"));
    EXPECT_TRUE(aperta);
    EXPECT_EQ(q("select count(*) from letture"), righe);
    EXPECT_FALSE(port.saw("!", "")) << port.dump().toStdString();
}

} // namespace

#include "consegne_finestre_test.moc"
