#pragma once
// The program's application object: counts the events it delivers (platform/EventLevel.h) and,
// while the event loop turns inside a work that holds a transaction open, lets through only what is
// part of that work or harmless to it: a question asked meanwhile, what only shows a window's state
// (the progress), the work's own machinery (objects of no window, the single-shot timers it started).
// The rest waits: the user's input is dropped, a timer fires at its next interval, any other event
// (a close asked by the window system) arrives once the work is over, in its order. A queued call
// cannot wait (Qt deletes it once delivered, and the run may be waiting on its own): it goes on, and
// what it writes meets the database's refusal.

#include <QApplication>

namespace platform {

class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace platform
