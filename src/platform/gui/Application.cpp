#include "platform/gui/Application.h"

#include "platform/EventLevel.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

bool fromUser(const QEvent *event)
{
    return event->isInputEvent() || event->type() == QEvent::Shortcut || event->type() == QEvent::ShortcutOverride;
}

// The window `receiver` belongs to (a widget, or the system window of a top-level widget).
QWidget *widgetOf(QObject *receiver)
{
    if (auto *w = qobject_cast<QWidget *>(receiver))
        return w;
    if (auto *window = qobject_cast<QWindow *>(receiver))
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
    return nullptr;
}

// Popups of a box (a combo's list) are windows of their own whose parent is in the box.
bool inside(const QWidget *outer, const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (w == outer)
            return true;
    return false;
}

// Only a question the holding work asked (or one asked from inside it) answers the user meanwhile.
bool forTheWorksQuestion(QObject *receiver)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && events::askedFrom() >= events::heldFrom() && inside(modal, widgetOf(receiver));
}

bool windowsTimer(QObject *receiver)
{
    if (!qobject_cast<QTimer *>(receiver))
        return false;
    for (QObject *o = receiver->parent(); o; o = o->parent())
        if (o->isWidgetType())
            return true;
    return false;
}

} // namespace

bool heldBackInsideAnotherWork(QObject *receiver, QEvent *event)
{
    if (fromUser(event))
        return !forTheWorksQuestion(receiver);
    return event->type() == QEvent::Timer && windowsTimer(receiver);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    const events::Delivery delivery;
    if (events::insideAnotherWork() && heldBackInsideAnotherWork(receiver, event))
        return true;
    return QApplication::notify(receiver, event);
}

} // namespace platform
