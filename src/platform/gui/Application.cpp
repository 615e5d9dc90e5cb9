#include "platform/gui/Application.h"

#include "platform/EventLevel.h"

#include <QAbstractEventDispatcher>
#include <QChildEvent>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <typeinfo>

namespace platform {

namespace {

// What the user does; a drag's drop carries data that ends with the drag.
bool fromUser(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
        return true;
    default:
        return event->isInputEvent();
    }
}

// What only shows the state of a window (a progress bar's repaint, a box that opens) or tells a
// widget of a change already made: none starts a work.
bool onlyShows(QEvent::Type type)
{
    switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Expose:
    case QEvent::PlatformSurface:
    case QEvent::WinIdChange:
    case QEvent::ParentChange:
    case QEvent::ParentAboutToChange:
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::LocaleChange:
    case QEvent::LanguageChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
    case QEvent::ModifiedChange:
    case QEvent::ReadOnlyChange:
    case QEvent::ZOrderChange:
    case QEvent::ToolTipChange:
    case QEvent::ScreenChangeInternal:
    case QEvent::DynamicPropertyChange:
    case QEvent::ThemeChange:
    case QEvent::ApplicationStateChange:
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
    case QEvent::CursorChange:
    case QEvent::ContentsRectChange:
    case QEvent::StatusTip:
    case QEvent::Destroy:
    // Qt itself puts a deletion off until the loop that asked for it is over.
    case QEvent::DeferredDelete:
        return true;
    default:
        return false;
    }
}

// The widget an event to `receiver` is for: the widget itself, the top-level widget of a system
// window, the window an object (a timer) belongs to.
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

// The single-shot timers (QTimer::singleShot) the holding work started, recorded as each is given to
// the event dispatcher; the hold they were started in.
struct SingleShots {
    quint64 hold = 0;
    QSet<const QObject *> ofTheWork;
};
SingleShots &singleShots()
{
    static SingleShots s;
    return s;
}

void noteSingleShot(QObject *receiver, QEvent *event)
{
    if (event->type() != QEvent::ChildAdded || receiver != QAbstractEventDispatcher::instance())
        return;
    // Sent while the timer is still being made: what runs now started it.
    const QObject *timer = static_cast<QChildEvent *>(event)->child();
    SingleShots &s = singleShots();
    s.ofTheWork.remove(timer);
    if (events::holdNumber() == 0 || events::insideAnotherWork())
        return;
    if (s.hold != events::holdNumber())
        s = {events::holdNumber(), {}};
    s.ofTheWork.insert(timer);
}

// A single-shot timer stands for a receiver it does not show: it is the holding work's only when that
// work started it.
bool singleShotOfAnotherWork(const QObject *receiver)
{
    if (qstrcmp(receiver->metaObject()->className(), "QSingleShotTimer") != 0)
        return false;
    const SingleShots &s = singleShots();
    return s.hold != events::holdNumber() || !s.ofTheWork.contains(receiver);
}

enum class Inside {
    Deliver, // it goes on, as part of the work that holds or harmless to it
    Skip,    // a timer's tick: the timer fires again at its next interval
    Drop,    // the user's input: given again, it answers what the work has left
    Keep,    // delivered once the work is over (keepUntilTheHoldEnds)
};

// What becomes of `event` for `receiver` while another work holds. What may reach it is decided here;
// the rest waits. An event Qt cannot copy (a queued call, which it deletes once delivered) cannot
// wait: it goes on, and what it writes meets the database's refusal.
Inside whileHeld(QObject *receiver, QEvent *event, const QWidget *w, std::unique_ptr<QEvent> &copy)
{
    if (onlyShows(event->type()))
        return Inside::Deliver;
    if (fromUser(event))
        return Inside::Drop;
    // An object of no window is the machinery of the work that holds: a wait's loop, a thread, a
    // transfer's time limit.
    const bool ofTheWork = !w && !singleShotOfAnotherWork(receiver);
    if (event->type() == QEvent::Timer)
        return ofTheWork ? Inside::Deliver : Inside::Skip;
    if (ofTheWork)
        return Inside::Deliver;
    copy.reset(event->clone());
    if (typeid(*copy) != typeid(*event))
        return Inside::Deliver;
    return Inside::Keep;
}

} // namespace

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Before its delivery counts: the code that sends it runs at the level below.
    noteSingleShot(receiver, event);
    events::Delivery delivery;
    if (events::insideAnotherWork()) {
        const QWidget *w = widgetOf(receiver);
        if (forTheQuestion(w)) {
            // What the holding work's question starts is part of that work.
            if (events::askedByTheHoldingWork())
                delivery.forTheHoldingWork();
        } else {
            std::unique_ptr<QEvent> copy;
            switch (whileHeld(receiver, event, w, copy)) {
            case Inside::Deliver:
                break;
            case Inside::Keep:
                // A close asked by the window system is refused for now: the window stays until
                // its close arrives.
                event->ignore();
                events::keepUntilTheHoldEnds(receiver, std::move(copy));
                return true;
            case Inside::Skip:
            case Inside::Drop:
                return true;
            }
        }
    }
    return QApplication::notify(receiver, event);
}

} // namespace platform
