// Where the note-code picker stands once shown: against its caller's limits when the caller gives
// them, otherwise placed by the program in the middle of the screen, never left for the window
// manager to put (a window without a frame would stay in a corner).

#include "editor/frm_Segnalazioni.h"
#include "support/ProgramDb.h"

#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Posto = zt::ProgramDbTest;

TEST_F(Posto, IlPickerEMessoDalProgrammaComeIlChiamanteChiede)
{
    const struct {
        const char *appoggio;
        bool sulChiamante; // at the caller's left edge, against its limits
    } casi[] = {{"Up", true}, {"Down", true}, {"*", false}, {"", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.appoggio);
        frm_Segnalazioni w;
        w.setProperty("appoggio", QString::fromLatin1(c.appoggio));
        w.setProperty("Flag_Fornitura", "*");
        w.setProperty("valore_left", 1500);
        w.setProperty("valore_top", 1500);
        w.setProperty("valore_bottom", 6000);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_TRUE(w.testAttribute(Qt::WA_Moved)) << "its place is the program's, not the window manager's";
        const QRect schermo = w.screen()->geometry();
        if (c.sulChiamante) {
            EXPECT_EQ(w.x(), 100);
        } else {
            EXPECT_EQ(w.geometry().center().x(), schermo.center().x());
            EXPECT_NEAR(w.geometry().center().y(), schermo.center().y(), 1);
        }
        w.close();
    }
}

} // namespace
