// The revisit-law attempts view: the attempts of the chosen work order beside their reading, the
// photos each state keeps, the orientation setting and the workbook.

#include "fieldwork/ListaLavorazioniDiProva.h"
#include "fieldwork/RipassiDiProva.h"
#include "fieldwork/frm_Legge117.h"
#include "fieldwork/revisits/Ripassi_Legge117.h"
#include "platform/Http.h"
#include "platform/Spreadsheet.h"
#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "support/StampaQt.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace {

// Prepares attempts and readings for two work orders, and offers a stub of the photo page to the
// tests that ask for it. The orientation setting starts at "0", which the expected photo widths
// and visible buttons rely on.
class FrmLegge117 : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        zt::PreparaTabelleRipassi(siteDb());
        // Sequences 7 and 8 belong to work order 12, so that two attempts can be joined to their
        // readings. The row of 121 must not appear when 120 is asked for.
        exec(siteDb(), "insert into letture (progressivo, sequenza, lavorazione_id, matricola, utente, indirizzo, "
                       "civico, localita, terminale, stato) values (120, 7, 12, 'M7', 'ROSSI', 'VIA ROMA', '3', "
                       "'CENTRO', 15, 'RIS'), (120, 8, 12, 'M8', 'BIANCHI', 'VIA PO', '9', 'NORD', 0, 'LET'), "
                       "(121, 1, 13, 'M1', 'VERDI', 'VIA XX', '1', '', 4, 'CAR')");
        // The third row repeats progressive 120 and sequence 8 but has work-order id 0. That id is
        // the one key that keeps it out, so a join without it would show the reading twice.
        exec(siteDb(),
             "insert into ripassi (ripasso_stato, ripasso_pdr, ripasso_progressivo, ripasso_sequenza, "
             "ripasso_lavorazione_id, ripasso_1_data, ripasso_1_ora, ripasso_1_lat, ripasso_1_lng, ripasso_2_data, "
             "ripasso_2_ora, ripasso_2_lat, ripasso_2_lng, ripasso_3_data, ripasso_3_ora, ripasso_3_lat, "
             "ripasso_3_lng) values ('SEC', 5007, 120, 7, 12, '01/03/2026', '08:10', '', '', '05/03/2026', "
             "'09:00', '', '', '', '', '', ''), ('TER', 5008, 120, 8, 12, '02/03/2026', '10:00', '', '', "
             "'06/03/2026', '11:00', '', '', '09/03/2026', '12:00', '', ''), (null, 5009, 120, 8, 0, '', '', "
             "'', '', '', '', '', '', '', '', '', ''), ('PRI', 6001, 121, 1, 13, '', '', '', '', '', '', '', "
             "'', '', '', '', '')");
        main_prg::orientamento_foto = "0";
    }
    void TearDown() override
    {
        main_prg::ftp_host.clear();
        main_prg::orientamento_foto.clear();
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // The photo page's stand-in: answers an empty body and lists what it was asked.
    bool avviaWeb()
    {
        QFile f(cartella.filePath("risposte.json"));
        if (!f.open(QIODevice::WriteOnly) || f.write("{}") != 2)
            return false;
        // The answer file has to be closed, and so written out, before the server is started on
        // it.
        f.close();
        web = std::make_unique<zt::LocalServer>(zt::testDataPath("fieldwork/foto_stub.py"),
                                                QStringList{cartella.filePath("risposte.json")});
        main_prg::ftp_host = web->url("/");
        return web->ok();
    }
    // Reads the stub's log afresh at each call. It needs avviaWeb to have run, because web is null
    // until then.
    QJsonArray richieste()
    {
        platform::HttpClient client;
        return QJsonDocument::fromJson(client.get(web->url("/requests")).body).array();
    }
    zt::ListaLavorazioniDiProva lista{{"120\t12\tGIRO NORD\tACQUE", "121\t13\tGIRO SUD\tACQUE"}};
    // Declared before web and therefore destroyed after it, so the server object goes before the
    // folder that holds its answer file.
    QTemporaryDir cartella;
    std::unique_ptr<zt::LocalServer> web;
};

} // namespace

TEST(Legge117, PannelliPerStatoEAnni)
{
    // PRI and RIP keep one photo, SEC two and TER three. An empty state says nothing about how
    // many there are, so all three places stay open.
    const struct {
        const char *stato;
        std::array<bool, 3> attesi;
    } casi[] = {{"PRI", {true, false, false}},
                {"RIP", {true, false, false}},
                {"SEC", {true, true, false}},
                {"TER", {true, true, true}},
                {"", {true, true, true}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.stato);
        EXPECT_EQ(campo::PannelliLegge117(c.stato), c.attesi);
    }
    // The date is passed in, which keeps the result independent of the day of the run: 2026 down
    // to 2016, both included, makes 11 years.
    const QStringList anni = campo::AnniLegge117(QDate(2026, 5, 4));
    ASSERT_EQ(anni.size(), 11);
    EXPECT_EQ(anni.first(), "2026");
    EXPECT_EQ(anni.last(), "2016");
}

TEST_F(FrmLegge117, TentativiDellaLavorazioneConLaLettura)
{
    QList<QStringList> righe;
    QString errore;
    ASSERT_TRUE(campo::LeggiTentativiLegge117("120", righe, errore)) << errore.toStdString();
    // The attempt row whose work-order id is 0 belongs to no reading of the view.
    ASSERT_EQ(righe.size(), 2);
    // Follows the columns of the view: the row id, state and keys of the attempt, the customer
    // from the reading, date and time of the three attempts, then terminal and state of the
    // reading.
    const QStringList attesa = {"",           "SEC",      "120", "7",      "5007",       "M7",
                                "ROSSI",      "VIA ROMA", "3",   "CENTRO", "01/03/2026", "08:10",
                                "05/03/2026", "09:00",    "",    "",       "15",         "RIS"};
    QStringList prima = righe[0];
    // The id is assigned by the database, so it is blanked instead of being compared.
    prima[0].clear(); // the row id is the server's
    EXPECT_EQ(prima, attesa);
    EXPECT_EQ(righe[1][1], "TER");
    EXPECT_EQ(righe[1][17], "LET");
    // The work order must be a plain number; a text with anything after the digits is refused with
    // false.
    EXPECT_FALSE(campo::LeggiTentativiLegge117("120 or 1=1", righe, errore));
}

TEST_F(FrmLegge117, FotoDiOgniTentativoOrientamentoEFoglio)
{
    ASSERT_TRUE(avviaWeb());

    frm_Legge117 w;
    // Calls the opening timer's handler directly, so the lists are filled without waiting for the
    // event loop.
    w.TimerApertura_Timer();
    // The visible button is the one that leads to the other orientation: at "0" it is btFotoOrr,
    // and after the switch btFotoVer takes its place.
    EXPECT_TRUE(w.btFotoOrr->isVisibleTo(&w));
    EXPECT_FALSE(w.btFotoVer->isVisibleTo(&w));
    ASSERT_EQ(w.cLavorazioni->count(), 2);
    EXPECT_EQ(w.cLavorazioni->itemText(0), "   120 - GIRO NORD");
    EXPECT_EQ(w.cAnno->count(), 11);
    w.cMese->setCurrentIndex(3);
    // The handler is called by hand after the index is set. Choosing a month must bring the year
    // to the current one.
    w.cMese_Click();
    EXPECT_EQ(w.cAnno->currentText(), QString::number(QDate::currentDate().year()));

    w.cMostra_Click(); // no work order chosen: nothing loaded
    EXPECT_LE(w.Griglia->Rows(), 1);
    w.cLavorazioni->setCurrentIndex(0);
    w.cMostra_Click();
    ASSERT_EQ(w.Griglia->Rows(), 3);
    EXPECT_EQ(w.Griglia->ColKey(17), "stato_terminale_ripasso_3");

    w.MostraFoto(1); // SEC: two photos, the third place shows "NO FOTO"
    EXPECT_TRUE(w.PannelloVisibile(0));
    EXPECT_TRUE(w.PannelloVisibile(1));
    EXPECT_FALSE(w.PannelloVisibile(2));
    QJsonArray r = richieste();
    // Two requests and not three: the place without a photo is not asked of the page. The second
    // request, r[1], is the one for photo 2.
    ASSERT_EQ(r.size(), 2);
    const QJsonObject p = r[1].toObject()["params"].toObject();
    EXPECT_TRUE(r[1].toObject()["path"].toString().endsWith("get_foto_ftp.php"));
    EXPECT_EQ(p["cartellafoto"].toString(), "RIPASSI");
    EXPECT_EQ(p["id_foto"].toString(), "2");
    EXPECT_EQ(p["sequenza"].toString(), "7");
    EXPECT_EQ(p["w"].toString(), "212"); // setting "0" at 0.8

    w.MostraFoto(2); // TER: three
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(w.PannelloVisibile(i)) << i;
    w.show();
    zt::salvaSchermata(&w, "frm_Legge117");

    // Back to the SEC attempt: the switch loads the photos of the grid's current row again, which
    // is why new requests follow the click.
    w.Griglia->setRow(1);
    w.btFotoOrr_Click();
    // Read back from the stored settings and not from the global, so it proves that the choice was
    // written and will be found at the next opening.
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "orientamento_foto", ""), "1");
    EXPECT_TRUE(w.btFotoVer->isVisibleTo(&w));
    EXPECT_FALSE(w.btFotoOrr->isVisibleTo(&w));
    r = richieste();
    // The width asked of the page follows the orientation: 296 with "1", and 212 again once it is
    // back to "0".
    EXPECT_EQ(r.last().toObject()["params"].toObject()["w"].toString(), "296");
    w.btFotoVer_Click();
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "orientamento_foto", ""), "0");
    EXPECT_EQ(richieste().last().toObject()["params"].toObject()["w"].toString(), "212");

    // A cancelled save writes nothing; a chosen name gets the header row and the attempts.
    const QString percorso = cartella.filePath("Ripassi.xlsx");
    port.cancel();
    w.btXls_Click();
    EXPECT_FALSE(QFile::exists(percorso));
    // Giving up the save is a choice and must not be reported as an error.
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    port.answerFile(percorso);
    w.btXls_Click();
    const auto foglio = platform::spreadsheet::readSheet(percorso, 0);
    ASSERT_TRUE(foglio.has_value());
    // Row 0 has the headings and the two attempts follow, so the TER attempt is at index 2.
    ASSERT_EQ(foglio->size(), 3);
    EXPECT_EQ(foglio->at(0), campo::IntestazioniLegge117());
    EXPECT_EQ(foglio->at(2).value(1), "TER");
}

// A switch whose setting could not be written keeps the photos and their buttons as they were.
TEST_F(FrmLegge117, OrientamentoNonSalvatoNonCambia)
{
    frm_Legge117 w;
    w.TimerApertura_Timer();
    platform::writeprobe::Watch guasto;
    // Makes the first write fail. The watch is set after the window has opened, so the count
    // starts with the click on the button.
    guasto.failAt(1);
    w.btFotoOrr_Click();
    // Confirms that a write was tried and failed. Otherwise the unchanged setting below could also
    // come from a click that did nothing.
    EXPECT_EQ(guasto.failed().number, 1);
    EXPECT_EQ(main_prg::orientamento_foto, "0");
    EXPECT_TRUE(w.btFotoOrr->isVisibleTo(&w));
    EXPECT_FALSE(w.btFotoVer->isVisibleTo(&w));
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
}

TEST_F(FrmLegge117, UnaRigaSenzaNumeriNonChiedeFoto)
{
    ASSERT_TRUE(avviaWeb());
    frm_Legge117 w;
    w.TimerApertura_Timer();
    w.cLavorazioni->setCurrentIndex(0);
    w.cMostra_Click();
    // Column 3 holds the sequence, one of the numbers that the photo request needs.
    w.Griglia->setTextMatrix(1, 3, "x");
    w.MostraFoto(1);
    w.MostraFoto(0); // the heading row
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w.PannelloVisibile(i));
    // The stub is running, so an empty log means that nothing was asked and not that nobody could
    // answer.
    EXPECT_TRUE(richieste().isEmpty());
}
