// The street directory window offscreen: opened with the whole directory, a save refused before a
// row is chosen, a new row, a change, a search that finds nothing, and a deletion.

#include "addresses/frmStradarioBOVINTAEnergia.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "support/IstruzioneDopo.h"
#include "support/ProgramDb.h"
#include "support/WindowDriver.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the street directory window through its buttons and compares the grid, the boxes and the
// messages with what stradario_normalizzato holds. SetUp leaves two known rows, apri opens the
// window on them, and tabella gives the table as one string. The two failure tests run the same
// save twice: once cleanly, to find the position of a statement, and again, after the stored row
// is removed, with a statement at or just after that position made to fail. The save must
// therefore issue the same statements in both runs.
class FinestraStradario : public zt::ProgramDbTest {
protected:
    // The table is emptied first, so that the row counts and ids in the tests depend on these two
    // rows alone.
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(siteDb(), "delete from stradario_normalizzato");
        exec(siteDb(), "insert into stradario_normalizzato (id, codice_h2o, codice_gas, codice_zux, toponimo, "
                       "descrizione, descrizione_completa) values (1, 10, 0, 1, 'VIA', 'ROMA', 'VIA ROMA'), "
                       "(2, 0, 20, 2, 'VIA', 'PO', 'VIA PO')");
    }
    std::unique_ptr<frmStradarioBOVINTAEnergia> apri()
    {
        std::unique_ptr<frmStradarioBOVINTAEnergia> w(
            qobject_cast<frmStradarioBOVINTAEnergia *>(ui::makeWindow("frmStradarioBOVINTAEnergia")));
        EXPECT_TRUE(w);
        if (w)
            w->TimerApertura_Timer();
        return w;
    }
    // CONCAT_WS skips a null column together with its separator, so a 0 expected in this string
    // proves that the code was stored as 0 and not as null.
    QString tabella()
    {
        return scalar(siteDb(), "select group_concat(concat_ws('|', codice_h2o, codice_gas, codice_zux, "
                                "descrizione_completa) order by id separator ' / ') from stradario_normalizzato");
    }
};

TEST_F(FinestraStradario, NuovoModificaCercaElimina)
{
    auto w = apri();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Modifica stradario");
    // Three rows are the heading and the two streets.
    ASSERT_EQ(w->grdStradario->Rows(), 3);
    EXPECT_EQ(w->grdStradario->TextMatrix(2, 6), "VIA PO");
    w->btSalva->click();
    EXPECT_TRUE(port.saw("!", "Prego selezionare una riga dalla griglia!"));

    w->btNuovo->click();
    EXPECT_EQ(w->lblid->text(), "NUOVO");
    // The water code is left empty on purpose: the question shows it as 0 and the table stores 0.
    // The apostrophe typed below checks that such text reaches the table unchanged.
    w->tcodiceGas->setText("30");
    w->tCodiceZux->setText("3");
    w->tToponimo->setText("PIAZZA");
    w->tdescrizione->setPlainText("D'ARMI");
    w->tdescrizionecompleta->setPlainText("PIAZZA D'ARMI");
    port.answerNo();
    w->btSalva->click();
    EXPECT_TRUE(port.saw("?", "Codice H2o    =0\nCodice Gas    =30"));
    EXPECT_EQ(w->grdStradario->Rows(), 3);
    port.answerYes();
    w->btSalva->click();
    EXPECT_TRUE(port.saw("", "Inserimento nello stradario concluso con successo."));
    EXPECT_EQ(tabella().toStdString(), "10|0|1|VIA ROMA / 0|20|2|VIA PO / 0|30|3|PIAZZA D'ARMI");
    // After an insert the id label is emptied, whereas after a change, further down, it keeps the
    // id of the row.
    EXPECT_TRUE(w->lblid->text().isEmpty());
    EXPECT_EQ(w->grdStradario->Rows(), 4);
    zt::screenshot(w.get(), "frmStradarioBOVINTAEnergia");

    // a click on a row loads it; an emptied water box keeps the code
    w->grdStradario->setRow(1);
    w->btEdita->click();
    EXPECT_EQ(w->lblid->text(), "1");
    EXPECT_EQ(w->tCodiceH2o->text(), "10");
    w->tCodiceH2o->clear();
    w->tcodiceGas->setText("11");
    port.answerYes();
    w->btSalva->click();
    EXPECT_TRUE(port.saw("", "Modifica stradario conclusa con successo."));
    // Only the first row is compared: the gas code went from 0 to 11, and the water code is still
    // 10 although its box was empty.
    EXPECT_EQ(tabella().section(" / ", 0, 0).toStdString(), "10|11|1|VIA ROMA");
    EXPECT_EQ(w->lblid->text(), "1");

    // The boxes double as search criteria, so they are emptied first and code 9, which no row has,
    // is the only one left.
    w->PulisciCampi();
    w->tCodiceZux->setText("9");
    w->btCerca->click();
    EXPECT_EQ(w->grdStradario->Rows(), 1);
    w->btEdita->click();
    EXPECT_TRUE(port.saw("!", "Con i criteri selezionati la griglia risulta vuota"));
    w->btCancella->click();
    // The three warnings are the save without a row, the edit on an empty grid and this deletion
    // with nothing loaded; port is not cleared in between.
    EXPECT_EQ(port.count("!"), 3);

    w->PulisciCampi();
    // With no criteria the search brings all rows back, and grid row 2 is again the street with id
    // 2.
    w->btCerca->click();
    w->grdStradario->setRow(2);
    w->btEdita->click();
    port.answerNo();
    w->btCancella->click();
    EXPECT_TRUE(port.saw("?", "Attenzione! Si sta per eliminare la riga 2 dello stradario"));
    port.answerYes();
    w->btCancella->click();
    EXPECT_TRUE(port.saw("", "Cancellazione riga dallo stradario conclusa con successo."));
    EXPECT_EQ(tabella().toStdString(), "10|11|1|VIA ROMA / 0|30|3|PIAZZA D'ARMI");
    EXPECT_TRUE(w->lblid->text().isEmpty());
}

// A row stored whose directory's read fails: the save is told done, once, nothing asks to repeat it,
// and the new row's boxes are emptied, so that a second save stores nothing twice.
TEST_F(FinestraStradario, UnaRiletturaFallitaNonChiedeDiRipetere)
{
    auto w = apri();
    ASSERT_TRUE(w);
    const QString prima = tabella();
    const auto salva = [&w, this] {
        w->btNuovo->click();
        w->tcodiceGas->setText("30");
        w->tCodiceZux->setText("3");
        w->tToponimo->setText("PIAZZA");
        w->tdescrizione->setPlainText("GRANDE");
        w->tdescrizionecompleta->setPlainText("PIAZZA GRANDE");
        port.answerYes();
        w->btSalva->click();
    };
    // Runs the save once for real and gives the position of the first select after the insert,
    // which is the read of the directory.
    const int k = zt::PosizioneDopo(salva, "insert into stradario_normalizzato", "select");
    ASSERT_GT(k, 0) << "no read of the directory after the insert";
    exec(siteDb(), "delete from stradario_normalizzato where descrizione='GRANDE'");
    ASSERT_EQ(tabella(), prima);
    // Drops the messages of the clean run, so that the checks below see only those of the run that
    // fails.
    port.clear();
    ASSERT_TRUE(zt::ConIstruzioneFallita(k, salva));
    QCoreApplication::processEvents();
    EXPECT_EQ(tabella(), prima + " / 0|30|3|PIAZZA GRANDE");
    EXPECT_FALSE(port.saw("#", "Prego ripetere")) << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("", "Inserimento nello stradario concluso con successo.")) << port.dump().toStdString();
    // The emptied boxes and id label show that the window treats the row as stored, even though
    // the read after it failed.
    EXPECT_TRUE(w->tcodiceGas->text().isEmpty());
    EXPECT_TRUE(w->lblid->text().isEmpty());
    EXPECT_EQ(w->grdStradario->Rows(), 4);
}

// A row whose id cannot be read back after its insert is not kept: the save is told as not done,
// and the boxes keep what was typed.
TEST_F(FinestraStradario, UnaRigaSenzaIdNonResta)
{
    auto w = apri();
    ASSERT_TRUE(w);
    const QString prima = tabella();
    const auto salva = [&w, this] {
        w->btNuovo->click();
        w->tcodiceGas->setText("30");
        w->tCodiceZux->setText("3");
        w->tToponimo->setText("PIAZZA");
        w->tdescrizione->setPlainText("GRANDE");
        w->tdescrizionecompleta->setPlainText("PIAZZA GRANDE");
        port.answerYes();
        w->btSalva->click();
    };
    // With no statement to start after, the insert itself is looked for; the one to fail is then k
    // + 1.
    const int k = zt::PosizioneDopo(salva, {}, "insert into stradario_normalizzato");
    ASSERT_GT(k, 0);
    exec(siteDb(), "delete from stradario_normalizzato where descrizione_completa='PIAZZA GRANDE'");
    port.clear();
    // The id is read right after the insert.
    ASSERT_TRUE(zt::ConIstruzioneFallita(k + 1, salva));
    QCoreApplication::processEvents();
    // The insert itself succeeded, so an unchanged table means that it was taken back.
    EXPECT_EQ(tabella(), prima);
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "concluso")) << port.dump().toStdString();
    // Unlike the test above, the text stays in its box, because nothing was stored and the
    // operator can save again.
    EXPECT_EQ(w->tcodiceGas->text(), "30");
}

} // namespace
