/*
 * Centres windows on their screen and panels in their parent by halving the space left over; a
 * null argument changes nothing.
 */
#include "shared/gui/main_prg_Centra.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace main_prg {

void CentraForm(QWidget *form)
{
    if (!form)
        return;
    QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    // The frame's size is known only once the window is shown.
    const QSize w = form->isVisible() ? form->frameGeometry().size() : form->size();
    // A screen starting at x 1920 and 1920 wide puts a 469-wide window at 1920 + 1451 / 2 = 2645.
    form->move(s.x() + (s.width() - w.width()) / 2, s.y() + (s.height() - w.height()) / 2);
}

void CentraFrame(QWidget *frame)
{
    if (!frame || !frame->parentWidget())
        return;
    const QSize p = frame->parentWidget()->size();
    frame->move((p.width() - frame->width()) / 2, (p.height() - frame->height()) / 2);
}

} // namespace main_prg
