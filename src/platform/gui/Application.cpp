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

// A timer's tick; a timer of no window (a wait of the work's own, a transfer's time limit) is not held.
bool windowsTimer(QObject *receiver, const QEvent *event)
{
    return event->type() == QEvent::Timer && qobject_cast<QTimer *>(receiver);
}

// The widget an event to `receiver` is for: the widget itself, the top-level widget of a system
// window, the window a timer belongs to.
QWidget *widgetOf(QObject *receiver)
{
    if (auto *window = qobject_cast<QWindow *>(receiver)) {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
        return nullptr;
    }
    for (QObject *o = receiver; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<QWidget *>(o);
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

// The question asked inside the hold goes on answering the user (a box nobody could answer would
// never end the work that waits on it).
bool forTheQuestion(const QWidget *w)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && events::askedInsideTheHold() && inside(modal, w);
}

// The user's input, or a timer of one of the program's windows: either would start a work of its own.
bool startsWork(QObject *receiver, const QEvent *event, const QWidget *w)
{
    return fromUser(event) || (windowsTimer(receiver, event) && w);
}

} // namespace

bool Application::notify(QObject *receiver, QEvent *event)
{
    events::Delivery delivery;
    if (events::insideAnotherWork()) {
        const QWidget *w = widgetOf(receiver);
        if (forTheQuestion(w)) {
            // What the holding work's question starts is part of that work.
            if (events::askedByTheHoldingWork())
                delivery.forTheHoldingWork();
        } else if (startsWork(receiver, event, w)) {
            return true;
        }
    }
    return QApplication::notify(receiver, event);
}

} // namespace platform
