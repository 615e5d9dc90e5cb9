// The work order chosen in the readers' window as the lower limit of their counts: stored in the
// workstation's settings and used at once, or, when the settings cannot be written, told and not used.

#include "platform/WriteProbe.h"
#include "readers/FixtureLetturisti.h"
#include "readers/frm_Letturisti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <memory>

namespace {

class LimiteLavorazioneTest : public zt::LetturistiDbTest {
protected:
    std::unique_ptr<frm_Letturisti> w;
    void SetUp() override
    {
        zt::LetturistiDbTest::SetUp();
        ASSERT_TRUE(main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI",
                                                "Lavorazione_Limite_Inf_Per_Letturisti", "120"));
        main_prg::Lavorazione_Limite_Inf_Per_Letturisti = "120";
        w = std::make_unique<frm_Letturisti>();
        w->Form_Load();
        // The work orders of the main window's list, as the combo shows them.
        w->cLavorazioni->clear();
        for (const char *voce : {"   120 - METRO NORD", "   130 - METRO SUD"})
            w->cLavorazioni->addItem(voce);
        w->cLavorazioni->setCurrentIndex(0);
    }
    void TearDown() override
    {
        w.reset();
        zt::LetturistiDbTest::TearDown();
    }
    QString salvato()
    {
        return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI",
                                           "Lavorazione_Limite_Inf_Per_Letturisti", "");
    }
};

TEST_F(LimiteLavorazioneTest, LaSceltaESalvataEUsata)
{
    w->cLavorazioni->setCurrentIndex(1);
    w->cLavorazioni_Click();
    EXPECT_EQ(salvato(), "130");
    EXPECT_EQ(main_prg::Lavorazione_Limite_Inf_Per_Letturisti, "130");
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
}

TEST_F(LimiteLavorazioneTest, UnaSceltaNonSalvataEDettaENonEUsata)
{
    {
        platform::writeprobe::Watch disco;
        disco.failAt(1);
        w->cLavorazioni->setCurrentIndex(1);
        w->cLavorazioni_Click();
    }
    EXPECT_TRUE(port.saw("#", "Errore scrittura ini")) << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    EXPECT_EQ(salvato(), "120");
    // The counts and the combo keep the stored limit.
    EXPECT_EQ(main_prg::Lavorazione_Limite_Inf_Per_Letturisti, "120");
    EXPECT_EQ(w->cLavorazioni->currentText(), "   120 - METRO NORD");
}

} // namespace
