#pragma once
// The program's application object: counts the events it delivers (platform/EventLevel.h) and,
// while the event loop turns inside a work that holds a transaction open, holds back what would
// start another work there. The user's input reaches only a question that work asked; the timers of
// the program's windows fire again once the work is over (an undelivered tick comes back at the
// next interval). Whatever else is delivered meanwhile meets the database's refusal.

#include <QApplication>

namespace platform {

class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

// True when `event`, delivered to `receiver` inside another work, is to wait until that work is over.
bool heldBackInsideAnotherWork(QObject *receiver, QEvent *event);

} // namespace platform
