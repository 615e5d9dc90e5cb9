#pragma once
// How deep the window's thread is in delivering events, and the work of ours that holds something
// open (a database transaction) while the event loop may turn inside it: a progress bar's repaint,
// a message box, a wait. What the loop delivers then, unless it is for a question that work asked,
// was not begun by that work and may not become part of it: the application holds back what would
// start work of its own (platform/gui/Application.h), and the database refuses a statement or a
// transaction begun from there.

#include <QtGlobal>
#include <memory>

class QEvent;
class QObject;

namespace platform::events {

// 0 in code no event started (main(), a test's body); 1 in a handler of an event the main loop
// delivered; one more for each event delivered while another is being handled (an event loop
// turned inside a handler, or an event sent from one). Counted per thread.
int level();

// While it lives the thread is delivering one event (the application's notify).
class Delivery {
public:
    Delivery();
    ~Delivery();
    Delivery(const Delivery &) = delete;
    Delivery &operator=(const Delivery &) = delete;
    // The event is for a question the holding work asked: what it starts is part of that work.
    void forTheHoldingWork();
};

// While it lives a work of ours holds something open from the level it was begun at.
class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;
    int level() const { return level_; }

private:
    int level_;
};

// The level the outermost open hold of the thread was begun at; -1 when none is open.
int heldFrom();
// The outermost open hold of the thread, a number new for each; 0 when none is open.
quint64 holdNumber();
// Keeps `event` for `receiver` until the thread's last open hold ends, then posts it: what was kept
// arrives in the order it came, ahead of what was posted meanwhile (which came after it). Nothing
// arrives for a receiver gone meanwhile.
void keepUntilTheHoldEnds(QObject *receiver, std::unique_ptr<QEvent> event);
// True while the thread handles an event delivered inside an open hold that is not for a question
// of the holding work: what runs now did not begin the work that holds.
bool insideAnotherWork();
// The same for a hold begun at `from`.
bool insideAnotherWork(int from);

// While it lives the user is asked something (a message box, a picker, a modal window, the busy
// window of a long step) from the level of its caller.
class Question {
public:
    Question();
    ~Question();
    Question(const Question &) = delete;
    Question &operator=(const Question &) = delete;
};
// True when the innermost open question was asked while the hold was open: it answers the user
// whoever asked it (nothing else would end it).
bool askedInsideTheHold();
// True when it was asked by the work that holds (from its own code, or from a question of its own):
// what it starts is part of that work.
bool askedByTheHoldingWork();

} // namespace platform::events
