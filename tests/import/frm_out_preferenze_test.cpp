#include "import/frm_OUT_Preferenze.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/Schermate.h"
#include "support/ScriptedPort.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString salvato()
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "OUT_preferenze", "?");
}

} // namespace

class FrmOutPreferenze : public ::testing::Test {
protected:
    void TearDown() override { zt::expectNoModalLeft(); }
    zt::ScriptedPort port;
};

// The first use shows what the export will do: cards and meters not found always shipped, the rest
// off; "ok" stores what was shown.
TEST_F(FrmOutPreferenze, FirstUseStoresWhatItShowsAndDefaultsThenOk)
{
    main_prg::PreferenzeOut.clear();
    {
        frm_OUT_Preferenze w;
        w.RefreshPreferenze();
        for (int p = 1; p <= 30; ++p) {
            const bool sempre = p == 13 || p == 15;
            EXPECT_TRUE(!w.cOpzioni[p] || w.cOpzioni[p]->isChecked() == sempre) << p;
        }
        EXPECT_EQ(w.cOpzioni[24], nullptr);
        QTest::mouseClick(w.btEsci, Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(salvato(), "000000000000101" + QString(15, '0'));

    main_prg::PreferenzeOut.clear();
    frm_OUT_Preferenze w;
    w.RefreshPreferenze();
    w.btDefault->click();
    w.btEsci->click();
    EXPECT_EQ(main_prg::PreferenzeOut, "00001010010011111100010" + QString(7, '0'));
    EXPECT_EQ(salvato(), main_prg::PreferenzeOut);
}

TEST_F(FrmOutPreferenze, AShortTextIsFilledAndPositionTwentyFourSurvives)
{
    // 29 characters: LET, O, mark 6 missing, position 24 set by the export window.
    main_prg::PreferenzeOut = "0000100001000000000000010000"
                              "1";
    frm_OUT_Preferenze w;
    w.RefreshPreferenze();
    EXPECT_EQ(main_prg::PreferenzeOut.size(), 30);
    EXPECT_TRUE(w.cOpzioni[5]->isChecked());
    EXPECT_TRUE(w.cOpzioni[10]->isChecked());
    EXPECT_TRUE(w.cOpzioni[29]->isChecked());
    EXPECT_FALSE(w.cOpzioni[30]->isChecked());
    // The disabled boxes cannot be changed by the user.
    EXPECT_FALSE(w.cOpzioni[13]->isEnabled());
    EXPECT_TRUE(w.cOpzioni[13]->isChecked());
    EXPECT_TRUE(w.cOpzioni[15]->isChecked());
    w.cOpzioni[17]->click();
    w.btEsci->click();
    EXPECT_EQ(salvato(), "000010000100101010000001000010");
}

TEST_F(FrmOutPreferenze, TheLastTickedBoxOfAGroupStaysTicked)
{
    main_prg::PreferenzeOut = "000010000100000000000000000000";
    frm_OUT_Preferenze w;
    w.RefreshPreferenze();
    w.cOpzioni[5]->click(); // the only state
    EXPECT_TRUE(w.cOpzioni[5]->isChecked());
    w.cOpzioni[10]->click(); // the only mark
    EXPECT_TRUE(w.cOpzioni[10]->isChecked());
    w.cOpzioni[2]->click();
    w.cOpzioni[5]->click(); // RIS keeps the group alive now
    EXPECT_FALSE(w.cOpzioni[5]->isChecked());
    // Cards and meters not found, always shipped, keep the group of 13 to 16 alive: 16 is free.
    w.cOpzioni[16]->click(); // ticked
    w.cOpzioni[16]->click();
    EXPECT_FALSE(w.cOpzioni[16]->isChecked());
}

TEST_F(FrmOutPreferenze, EscapeDoesNotCloseTheWindow)
{
    main_prg::PreferenzeOut = QString(30, '1');
    frm_OUT_Preferenze w;
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.cOpzioni[30]->isChecked(); }, 2000)); // the opening timer
    zt::salvaSchermata(&w, "frm_OUT_Preferenze");
    w.btEsci->click();
    EXPECT_FALSE(w.isVisible());
}
