// The import window offscreen: the lists it loads, the ticked files imported through the button with
// each row coloured by its result, the button held while a run lasts, the dates and the switches.

#include "import/FixtureImportazione.h"
#include "import/after/Pagine_Server.h"
#include "import/frm_IN.h"
#include "platform/gui/FlexGrid.h"
#include "shared/frm_Attivita_sul_Web.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "support/IstruzioneDopo.h"
#include "support/WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace importazione;

namespace {

const QColor verde(192, 255, 192), rosso(255, 192, 192);

QString riga(const QString &matricola, const QString &utente)
{
    return matricola.leftJustified(10) + utente.leftJustified(20) + "00000001";
}

} // namespace

class FinestraImport : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        contrattoFisso(30, "Acquedotto");
        contrattoDelimitato(31, "GASSOSA");
        consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI"), riga("M002", "VERDI")});
        consegna(30, "GIRO2.TXT", {riga("M003", "BIANCHI"), "CORTA"});
        consegna(31, "G1.CSV", {"NERI;G-002;VIA PO 2"});
    }
    // The flows `nomi`, ready in this branch, delivered in the massive folder of contract 32.
    Fuzioni::RecordAppalto &flussiFrusmalte(const QStringList &nomi)
    {
        main_prg::Azienda = "FRUSMALTE_GOOGLE";
        exec(mainDb(), "delete from flussi_file");
        for (const QString &n : nomi)
            exec(mainDb(),
                 QString("insert into flussi_file (nome_flusso, sede_id, flag_pronto_per_importazione_da_cartella_in, "
                         "data_rilevamento, ora_rilevamento, data_trasferimento_cartella_in, "
                         "ora_trasferimento_cartella_in) values ('%1', 1, 1, '05/03/2024', '10:00:00', "
                         "'05/03/2024', '10:05:00')")
                     .arg(n));
        Fuzioni::RecordAppalto &a = contrattoFisso(32, "Frusmalte");
        a.fornitura_descrizione = "ACQUA Massive";
        for (const QString &n : nomi)
            consegna(32, n, {riga("M001", "ROSSI")});
        return a;
    }
    void seleziona(frm_IN &w, std::initializer_list<int> righe)
    {
        for (int r : righe)
            w.Griglia->selectionModel()->select(w.Griglia->model()->index(r - 1, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(FinestraImport, ListsTheFilesOfEveryContractAndTheImportedWorkOrders)
{
    const QString id = lavorazioneImportata("Vecchia");
    frm_IN w;
    w.TimerApertura_Timer();
    ASSERT_EQ(w.Griglia->Rows(), 4);
    EXPECT_EQ(w.Griglia->TextMatrix(1, w.Griglia->ColIndex("nome_file")), "GIRO1.TXT");
    EXPECT_EQ(w.Griglia->TextMatrix(1, w.Griglia->ColIndex("fornitura")), "ACQUA");
    EXPECT_EQ(w.Griglia->TextMatrix(1, w.Griglia->ColIndex("tipologia")), "MASSIVE");
    EXPECT_EQ(w.Griglia->TextMatrix(3, w.Griglia->ColIndex("ente")), "GASSOSA");
    EXPECT_EQ(w.Griglia->TextMatrix(3, w.Griglia->ColIndex("tot_record")), "...");
    ASSERT_EQ(w.cLavorazioni->count(), 1);
    EXPECT_EQ(w.cLavorazioni->itemText(0), "1 - Vecchia - " + id.rightJustified(6, '0'));
    EXPECT_EQ(w.cLavorazioni->currentIndex(), -1);
    EXPECT_FALSE(w.cUnicoCarico->isVisibleTo(&w));
    // Choosing an existing work order empties the new name, and typing a name drops the choice.
    w.tNuovaLavorazione->setText("Nuova");
    w.cLavorazioni->setCurrentIndex(0);
    EXPECT_TRUE(w.tNuovaLavorazione->text().isEmpty());
    w.tNuovaLavorazione->setText("Ancora");
    EXPECT_EQ(w.cLavorazioni->currentIndex(), -1);
    w.cWS->click();
    EXPECT_TRUE(w.tParametro->isEnabled());
    EXPECT_FALSE(w.cLavorazioni->isEnabled());
}

TEST_F(FinestraImport, ImportsTheTickedFilesAndColoursEachRowByItsResult)
{
    frm_IN w;
    w.show();
    w.TimerApertura_Timer();
    seleziona(w, {1, 2, 3});
    w.tNuovaLavorazione->setText("Giro di aprile");
    bool bottoneDurante = true, apertaDurante = false;
    Fuzioni::AggiornaListaLavorazioni = [&] {
        bottoneDurante = w.btImporta->isEnabled() || !w.InCorso();
        w.btEsci_Click();
        apertaDurante = w.isVisible();
        Fuzioni::AggiornaAvanzamento(w.Barra(), 1, 5); // a step that leaves its count on the bar
    };
    port.answerYes();
    QTest::mouseClick(w.btImporta, Qt::LeftButton);
    Fuzioni::AggiornaListaLavorazioni = {};

    EXPECT_FALSE(bottoneDurante);
    EXPECT_TRUE(apertaDurante);
    EXPECT_TRUE(w.btImporta->isEnabled());
    EXPECT_EQ(w.Griglia->CellBackColor(1, 0), verde);
    EXPECT_EQ(w.Griglia->CellBackColor(2, 0), rosso);
    EXPECT_EQ(w.Griglia->CellBackColor(3, 0), verde);
    EXPECT_EQ(w.Griglia->TextMatrix(1, w.Griglia->ColIndex("tot_record")), "2");
    EXPECT_EQ(w.Griglia->TextMatrix(2, w.Griglia->ColIndex("sel")), "1");
    EXPECT_TRUE(port.saw("!", "Importazione conclusa con errori")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Importate: 3 letture nella lavorazione 1"));
    // The window stays open on the failed file, without the run's last count; the others are in the
    // work order.
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.bar->isVisible());
    EXPECT_FALSE(w.lImportazione->isVisible());
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "3");
    zt::screenshot(&w, "frm_IN_esiti");
}

TEST_F(FinestraImport, ASuccessfulRunClosesTheWindow)
{
    frm_IN w;
    w.show();
    w.TimerApertura_Timer();
    seleziona(w, {1});
    w.tNuovaLavorazione->setText("Giro");
    port.answerYes();
    QTest::mouseClick(w.btImporta, Qt::LeftButton);
    EXPECT_TRUE(port.saw("", "Importazione conclusa con successo")) << port.dump().toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FinestraImport, TheTickColumnIsTheChoiceOfFiles)
{
    frm_IN w;
    w.show();
    w.TimerApertura_Timer();
    const int sel = w.Griglia->ColIndex("sel");
    const auto clic = [&](int riga, int col) {
        QTest::mouseClick(w.Griglia->viewport(), Qt::LeftButton, {},
                          w.Griglia->visualRect(w.Griglia->model()->index(riga - 1, col)).center());
    };
    const auto spunte = [&] {
        QString t;
        for (int r = 1; r < w.Griglia->Rows(); ++r)
            t += w.Griglia->TextMatrix(r, sel);
        return t;
    };
    EXPECT_EQ(w.Griglia->item(0, sel)->checkState(), Qt::Unchecked);
    clic(1, sel);
    clic(3, sel);
    EXPECT_EQ(spunte(), "101");
    EXPECT_EQ(w.Griglia->SelectedRows(), 2);
    // A plain click on a row chooses that row alone, and its box follows.
    clic(2, w.Griglia->ColIndex("nome_file"));
    EXPECT_EQ(spunte(), "010");
    QTest::keyClick(w.Griglia, Qt::Key_Space);
    EXPECT_EQ(spunte(), "000");
    EXPECT_EQ(w.Griglia->SelectedRows(), 0);
    clic(1, sel);
    clic(3, sel);
    clic(3, sel);
    EXPECT_EQ(spunte(), "100");
    zt::screenshot(&w, "frm_IN_spunte");
    w.tNuovaLavorazione->setText("Giro");
    port.answerYes();
    QTest::mouseClick(w.btImporta, Qt::LeftButton);
    EXPECT_TRUE(port.saw("", "Importazione conclusa con successo")) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "2");
}

TEST_F(FinestraImport, DatesArePickedAndKeptInOrder)
{
    frm_IN w;
    port.answerDate(QDate(2024, 3, 20)).answerDate(QDate(2024, 3, 15));
    w.btCalendarioIn_Click();
    w.btCalendarioOut_Click();
    EXPECT_EQ(w.lDataIn->text(), "15/03/2024");
    EXPECT_EQ(w.lDataOut->text(), "20/03/2024");
    port.cancel();
    w.btCalendarioIn_Click();
    EXPECT_EQ(w.lDataIn->text(), "15/03/2024");
}

TEST_F(FinestraImport, TheSurveySwitchChangesOnlyWhenItWasStored)
{
    frm_IN w;
    exec(mainDb(), "delete from `system`");
    exec(mainDb(), "insert into `system` (obbligo_richiesta_censimenti_in_importa_lav) values (0)");
    w.btChiediCensimenti_Click();
    EXPECT_TRUE(main_prg::ObbligoCensimentiInImporta);
    EXPECT_EQ(scalar(mainDb(), "select obbligo_richiesta_censimenti_in_importa_lav from `system`"), "1");
    w.btChiediCensimenti_Click();
    EXPECT_FALSE(main_prg::ObbligoCensimentiInImporta);
}

TEST_F(FinestraImport, TheRunsProgressTextsShowAfterTheListsHidTheirLabel)
{
    frm_IN w;
    w.show();
    w.TimerApertura_Timer();
    EXPECT_FALSE(w.lImportazione->isVisible());
    EXPECT_FALSE(w.linfo->isVisible());
    w.TestoAvanzamento("Agg. cataloghi: 3...");
    EXPECT_TRUE(w.lImportazione->isVisible());
    EXPECT_EQ(w.lImportazione->text(), "Agg. cataloghi: 3...");
    w.Informazione("inserimento dettagli letture...");
    zt::screenshot(&w, "frm_IN_avanzamento");
    w.TestoAvanzamento({});
    EXPECT_FALSE(w.lImportazione->isVisible());
    EXPECT_TRUE(w.linfo->isVisible());
    w.TestoEtichetta1("12 / 40");
    EXPECT_EQ(w.Label1->text(), "12 / 40");
    // The back end's pages show the shared web activity window for as long as they run.
    {
        AttivitaSulWeb attivita("Importazione rilevazioni...attendere prego", false);
        ASSERT_TRUE(frm_Attivita_sul_Web::Caricato());
        frm_Attivita_sul_Web *finestra = frm_Attivita_sul_Web::Carica();
        EXPECT_EQ(finestra->Label1->text(), "Importazione rilevazioni...attendere prego");
        EXPECT_FALSE(finestra->bar->isVisibleTo(finestra));
    }
    EXPECT_FALSE(frm_Attivita_sul_Web::Caricato());
}

TEST_F(FinestraImport, ADoubleClickAssignsTheFlowToTheFourthBranchOrMovesItToTheOtherFolder)
{
    Fuzioni::RecordAppalto &a = flussiFrusmalte({"R1.TXT", "R2.TXT", "R3.TXT"});
    const QString massive = cartellaContratto(32), ripassi = QString(massive).replace("Massive", "Ripassi");
    QDir().mkpath(ripassi);
    frm_IN w;
    w.TimerApertura_Timer();
    EXPECT_TRUE(w.lSlom->isVisibleTo(&w));
    ASSERT_EQ(w.Griglia->Rows(), 4);
    // Yes: the flow goes to branch 4 and leaves this branch's list.
    w.Griglia->setRow(1);
    port.answerYes();
    w.Griglia_Event10();
    EXPECT_TRUE(port.saw("", "Assegnazione conclusa con successo")) << port.dump().toStdString();
    EXPECT_EQ(scalar(mainDb(), "select sede_id from flussi_file where nome_flusso='R1.TXT'"), "4");
    ASSERT_EQ(w.Griglia->Rows(), 3);
    EXPECT_EQ(w.Griglia->FindRow("R1.TXT", w.Griglia->ColIndex("nome_file")), -1);
    // No, then yes: the file moves to the revisits folder.
    w.Griglia->setRow(w.Griglia->FindRow("R2.TXT", w.Griglia->ColIndex("nome_file")));
    port.answerNo().answerYes();
    w.Griglia_Event10();
    EXPECT_TRUE(port.saw("?", "nella cartella RIPASSI ?"));
    EXPECT_FALSE(QFileInfo::exists(massive + "/R2.TXT"));
    EXPECT_TRUE(QFileInfo::exists(ripassi + "/R2.TXT"));
    // A folder whose path does not name the other one keeps its file.
    a.fornitura_descrizione = "ACQUA MASSIVE";
    QDir().mkpath(cartellaContratto(32));
    consegna(32, "R3.TXT", {riga("M001", "ROSSI")});
    w.TimerApertura_Timer();
    ASSERT_EQ(w.Griglia->Rows(), 2);
    w.Griglia->setRow(1);
    port.clear();
    port.answerNo().answerYes();
    w.Griglia_Event10();
    EXPECT_TRUE(port.saw("#", "Errore copia flusso: ")) << port.dump().toStdString();
    EXPECT_TRUE(QFileInfo::exists(cartellaContratto(32) + "/R3.TXT"));
    main_prg::Azienda.clear();
}

// The flow given to the fourth branch whose list then fails to be read: the flow stays given, and
// the window says nothing else of it (the list is read again, and the second time it works).
TEST_F(FinestraImport, AFlowGivenToTheFourthBranchIsNotToldAsNotGivenWhenTheListFailsAfter)
{
    flussiFrusmalte({"R1.TXT", "R2.TXT"});
    frm_IN w;
    w.TimerApertura_Timer();
    ASSERT_EQ(w.Griglia->Rows(), 3);
    const auto assegna = [&] {
        w.Griglia->setRow(w.Griglia->FindRow("R1.TXT", w.Griglia->ColIndex("nome_file")));
        port.answerYes();
        w.Griglia_Event10();
    };
    const int k = zt::PosizioneDopo(assegna, "update flussi_file", "select");
    ASSERT_GT(k, 0) << "no read of the list after the assignment";
    exec(mainDb(), "update flussi_file set sede_id=1");
    w.TimerApertura_Timer();
    port.clear();
    ASSERT_TRUE(zt::ConIstruzioneFallita(k, assegna));
    QCoreApplication::processEvents();
    EXPECT_EQ(scalar(mainDb(), "select sede_id from flussi_file where nome_flusso='R1.TXT'"), "4");
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("", "Assegnazione conclusa con successo")) << port.dump().toStdString();
    EXPECT_EQ(w.Griglia->FindRow("R1.TXT", w.Griglia->ColIndex("nome_file")), -1);
    main_prg::Azienda.clear();
}

// A flow whose original cannot be deleted once copied is not left in both folders, where it would
// be imported twice: the copy goes and the box says the flow stays where it was.
TEST_F(FinestraImport, AFlowThatCannotLeaveItsFolderIsNotLeftInBoth)
{
    flussiFrusmalte({"R1.TXT"});
    const QString massive = cartellaContratto(32), ripassi = QString(massive).replace("Massive", "Ripassi");
    QDir().mkpath(ripassi);
    // An immutable file cannot be deleted, not even by the superuser.
    if (QProcess::execute("chattr", {"+i", massive + "/R1.TXT"}) != 0) {
        GTEST_SKIP() << "chattr +i is not allowed here";
    }
    frm_IN w;
    w.TimerApertura_Timer();
    ASSERT_EQ(w.Griglia->Rows(), 2);
    w.Griglia->setRow(1);
    port.answerNo().answerYes();
    w.Griglia_Event10();
    QProcess::execute("chattr", {"-i", massive + "/R1.TXT"});
    EXPECT_TRUE(port.saw("#", "Il flusso non è stato spostato e resta nella cartella di partenza"))
        << port.dump().toStdString();
    EXPECT_TRUE(QFileInfo::exists(massive + "/R1.TXT"));
    EXPECT_FALSE(QFileInfo::exists(ripassi + "/R1.TXT"));
    main_prg::Azienda.clear();
}

TEST_F(FinestraImport, TheWindowLooksRight)
{
    lavorazioneImportata("Giro di marzo");
    frm_IN w;
    w.show();
    w.TimerApertura_Timer();
    w.lDataIn->setText("15/03/2024");
    w.tNuovaLavorazione->setText("Giro di aprile");
    seleziona(w, {1});
    w.EsitoRiga(2, EsitoFile::Letto);
    w.EsitoRiga(3, EsitoFile::Fallito);
    QApplication::processEvents();
    zt::screenshot(&w, "frm_IN");
    const QImage img = w.grab().toImage();
    EXPECT_EQ(img.size(), QSize(1016, 646));
    // Every column, the record count's header included, lies inside the grid without scrolling.
    const int ultima = w.Griglia->ColIndex("tot_record");
    EXPECT_EQ(w.Griglia->TextMatrix(0, ultima), "Tot Record");
    EXPECT_LE(w.Griglia->columnViewportPosition(ultima) + w.Griglia->columnWidth(ultima),
              w.Griglia->viewport()->width());
    // The rows take the colour of their outcome: light green read, red failed.
    EXPECT_EQ(w.Griglia->CellBackColor(2, 1), QColor(192, 255, 192));
    EXPECT_EQ(w.Griglia->CellBackColor(3, 1), QColor(255, 192, 192));
}

// A flow another workstation gave away meanwhile is not told as assigned: nothing changed.
TEST_F(FinestraImport, AFlowNoLongerHereIsNotToldAsAssigned)
{
    flussiFrusmalte({"R1.TXT"});
    frm_IN w;
    w.TimerApertura_Timer();
    ASSERT_EQ(w.Griglia->Rows(), 2);
    exec(mainDb(), "update flussi_file set sede_id=4 where nome_flusso='R1.TXT'");
    w.Griglia->setRow(1);
    port.answerYes();
    w.Griglia_Event10();
    EXPECT_TRUE(port.saw("#", "Nessun flusso assegnato, verificare")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Assegnazione conclusa con successo"));
    main_prg::Azienda.clear();
}
