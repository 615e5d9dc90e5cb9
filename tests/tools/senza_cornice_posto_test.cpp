// Where the frameless windows stand once shown: placed by the program in the middle of the screen,
// never left for the window manager to put (a window without a frame would stay in a corner).

#include "import/frm_IN.h"
#include "photos/frm_QuickFoto.h"
#include "support/ProgramDb.h"
#include "tools/frm_Chiudi_Letture_Non_Trattate.h"

#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Posto = zt::ProgramDbTest;

TEST_F(Posto, LeFinestreSenzaCorniceSonoMesseDalProgramma)
{
    const struct {
        const char *nome;
        std::function<std::unique_ptr<QWidget>()> crea;
        // Its opening work, left out: only where the window stands counts here.
        std::function<void(QWidget *)> ferma;
    } casi[] = {
        {"importazione", [] { return std::make_unique<frm_IN>(); },
         [](QWidget *w) { static_cast<frm_IN *>(w)->TimerApertura->stop(); }},
        {"foto rapida", [] { return std::make_unique<frm_QuickFoto>(); }, [](QWidget *) {}},
        {"chiusura non trattate", [] { return std::make_unique<frm_Chiudi_Letture_Non_Trattate>(); },
         [](QWidget *w) { static_cast<frm_Chiudi_Letture_Non_Trattate *>(w)->TimerApertura->stop(); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<QWidget> w = c.crea();
        ASSERT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
        w->show();
        c.ferma(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        EXPECT_TRUE(w->testAttribute(Qt::WA_Moved)) << "its place is the program's, not the window manager's";
        const QRect schermo = w->screen()->geometry();
        EXPECT_NEAR(w->geometry().center().x(), schermo.center().x(), 1);
        EXPECT_NEAR(w->geometry().center().y(), schermo.center().y(), 1);
        w->close();
    }
}

} // namespace
