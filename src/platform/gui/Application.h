#pragma once
// The program's application object: counts the events it delivers (platform/EventLevel.h) and,
// while the event loop turns inside a work that holds a transaction open, holds back what would
// start another work there. The user's input reaches only a question asked meanwhile; the timers of
// the program's windows fire once the work is over (an undelivered tick comes back at the next
// interval). Whatever else is delivered meanwhile meets the database's refusal.

#include <QApplication>

namespace platform {

class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace platform
