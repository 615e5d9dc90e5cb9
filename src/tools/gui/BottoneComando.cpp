/*
 * Draws a push button whose caption wraps over several lines.
 */
#include "tools/gui/BottoneComando.h"

#include <QStyleOptionButton>
#include <QStylePainter>

BottoneComando::BottoneComando(const QString &testo, QWidget *parent) : QPushButton(testo, parent) {}

// The style paints the button with its text removed, otherwise the caption would appear twice; the
// wrapped text is then drawn over it.
void BottoneComando::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    const QString testo = o.text;
    o.text.clear();
    p.drawControl(QStyle::CE_PushButton, o);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(areaDidascalia(), Qt::AlignCenter | Qt::TextWordWrap, testo);
}
