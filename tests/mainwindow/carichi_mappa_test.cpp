// The loads-on-the-map window, opened directly: the branch's active readers, the map page of the
// workstation's own web server for the chosen group, its log line, and the button without action.

#include "mainwindow/frm_CarichiDaMappa.h"
#include "mainwindow/loads/Carichi_Mappa.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Globali.h"
#include "support/BrowserFinto.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Checks the address of the map page, first as plain string cases without the fixture, then
// through the window that hands it to the browser. The fixture fills the reader table, sets the
// branch and work order globals, and registers its own object as the http handler, so the test can
// read the opened addresses from browser.aperti. The window test looks at that list twice, after
// Form_Load and after a direct CaricaMappa.
class CarichiMappa : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(mainDb(), "alter table letturista add column if not exists letturista_attivo tinyint(1) default 1");
        exec(mainDb(), "delete from letturista");
        // Reader 3 differs from the expected ones only by the inactive flag and reader 4 only by
        // the branch, so each filter is tested on its own. VERDI goes in before BIANCHI so that
        // name order differs from insertion order.
        exec(mainDb(), "insert into letturista (letturista_id, letturista_numero, letturista_nome, "
                       "letturista_telefono, letturista_sede_id, letturista_attivo) values "
                       "(1, 11, 'VERDI LUCA', '333', 2, 1), (2, 12, 'BIANCHI ANNA', '', 2, 1), "
                       "(3, 13, 'ROSSI SPENTO', '', 2, 0), (4, 14, 'NERI ALTRA SEDE', '', 3, 1)");
        main_prg::Sede_id = "2";
        main_prg::LavorazioneCorrente = "457";
        QDesktopServices::setUrlHandler("http", &browser, "apri");
    }
    void TearDown() override
    {
        // The handler registration is global to the process and points to a member of this
        // fixture, so it must go before the fixture is destroyed.
        QDesktopServices::unsetUrlHandler("http");
        ProgramDbTest::TearDown();
    }
    zt::BrowserFinto browser;
};

TEST(CarichiMappaIndirizzo, LocalitaOppureComune)
{
    const QString base = "http://localhost/ZUX_4/crea_carichi_su_mappa.php?progressivo=457";
    // Blanks alone count as no locality, so "   " falls back to the town. Reserved characters must
    // be percent-encoded: a raw & in "SAN PIETRO & C" would end the parameter early.
    const struct {
        const char *localita, *comune, *coda;
    } casi[] = {{"CENTRO", "ROMA", "&localita=CENTRO"},
                {"", "ROMA", "&comune=ROMA"},
                {"   ", "ROMA", "&comune=ROMA"},
                {"SAN PIETRO & C", "ROMA", "&localita=SAN%20PIETRO%20%26%20C"},
                {"", "SANT'ANNA", "&comune=SANT%27ANNA"}};
    for (const auto &c : casi)
        EXPECT_EQ(carichi::IndirizzoCarichiSuMappa("457", QString::fromUtf8(c.localita), QString::fromUtf8(c.comune)),
                  base + c.coda)
            << c.localita;
}

TEST_F(CarichiMappa, LetturistiDellaSedeEMappaNelBrowser)
{
    zt::LogCatturato log;
    frm_CarichiDaMappa w;
    w.localita = "CENTRO";
    w.comune = "ROMA";
    EXPECT_EQ(w.windowTitle(), "Creazione carichi da mappa satellitare");
    w.Form_Load();
    ASSERT_TRUE(w.Timer_Apertura->isActive());
    // Form_Load only starts the timer; this wait runs the event loop, without which it could not
    // fire.
    QTRY_VERIFY_WITH_TIMEOUT(!browser.aperti.isEmpty(), 5000);
    EXPECT_FALSE(w.Timer_Apertura->isActive());
    // Only the branch's active readers, by name.
    QStringList nomi;
    // Row 0 holds the column headings, so readers start at 1.
    for (int r = 1; r < w.Griglia_Letturisti->Rows(); ++r)
        nomi << w.Griglia_Letturisti->TextMatrix(r, w.Griglia_Letturisti->ColIndex("numero")) + " " +
                    w.Griglia_Letturisti->TextMatrix(r, w.Griglia_Letturisti->ColIndex("nome"));
    EXPECT_EQ(nomi, QStringList({"12 BIANCHI ANNA", "11 VERDI LUCA"}));
    EXPECT_EQ(w.Griglia_Letturisti->TextMatrix(0, w.Griglia_Letturisti->ColIndex("nome")), "nome letturista");
    const QString pagina = "http://localhost/ZUX_4/crea_carichi_su_mappa.php?progressivo=457&localita=CENTRO";
    EXPECT_EQ(browser.aperti, QStringList{pagina});
    EXPECT_TRUE(log.contiene("Url Carichi su Mappa: " + pagina)) << log.testo().toStdString();
    EXPECT_TRUE(log.contiene("Carichi su Mappa: Mappa caricata"));
    // The label holds HTML, where the & between parameters appears as &amp;.
    EXPECT_TRUE(w.lIndirizzo->text().contains(pagina.toHtmlEscaped())) << w.lIndirizzo->text().toStdString();
    // The loads are made on the page: the window's button does nothing.
    EXPECT_EQ(w.Command1->text(), "Crea Carico");
    EXPECT_FALSE(w.Command1->isEnabled());
    zt::salvaSchermata(&w, "frm_CarichiDaMappa");
    // A blank locality: the town.
    browser.aperti.clear();
    // Calling CaricaMappa directly needs no timer, so the list can be compared at once.
    w.localita = "  ";
    w.CaricaMappa();
    EXPECT_EQ(browser.aperti,
              QStringList{"http://localhost/ZUX_4/crea_carichi_su_mappa.php?progressivo=457&comune=ROMA"});
}

} // namespace
