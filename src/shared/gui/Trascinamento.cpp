#include "shared/gui/Trascinamento.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace aspetto {

namespace {

// Whether a press on `w` can start moving its window: a window without a frame, pressed on a part
// that does nothing with the mouse itself.
bool Maniglia(const QWidget *w)
{
    const QWidget *finestra = w->window();
    if (!finestra->isWindow() || !(finestra->windowFlags() & Qt::FramelessWindowHint) ||
        finestra->windowType() == Qt::Popup)
        return false;
    if (w == finestra)
        return true;
    // A grid's or a list's drawing area is a plain widget too, where a drag selects rows.
    if (qobject_cast<const QAbstractScrollArea *>(w->parentWidget()))
        return false;
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return !(l->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse));
    const QMetaObject *m = w->metaObject();
    return m == &QFrame::staticMetaObject || m == &QWidget::staticMetaObject ||
           (m == &QGroupBox::staticMetaObject && !static_cast<const QGroupBox *>(w)->isCheckable());
}

class Trascinatore : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(e);
            auto *w = qobject_cast<QWidget *>(o);
            if (m->button() != Qt::LeftButton || !w || !Maniglia(w))
                return false;
            // The press goes on to the window as well: one that closes on a click still does.
            finestra_ = w->window();
            scarto_ = m->globalPosition().toPoint() - finestra_->pos();
            return false;
        }
        case QEvent::MouseMove:
            if (!finestra_ || !(static_cast<QMouseEvent *>(e)->buttons() & Qt::LeftButton))
                return false;
            finestra_->move(static_cast<QMouseEvent *>(e)->globalPosition().toPoint() - scarto_);
            return true;
        case QEvent::MouseButtonRelease:
            finestra_ = nullptr;
            return false;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> finestra_;
    QPoint scarto_;
};

} // namespace

void SpostaFinestreSenzaCornice()
{
    static Trascinatore *t = nullptr;
    if (t || !qApp)
        return;
    t = new Trascinatore(qApp);
    qApp->installEventFilter(t);
}

} // namespace aspetto
