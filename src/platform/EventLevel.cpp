/*
 * Keeps per-thread stacks that tell whether the running code belongs to the work holding something
 * open or came in through a nested event delivery. Delivery and Question push and pop as scopes
 * nest, Hold records the delivery level it began at, and the query functions compare those levels.
 * Events set aside meanwhile wait in a list that the last Hold to end posts.
 */
#include "platform/EventLevel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <iterator>
#include <utility>
#include <vector>

namespace platform::events {

namespace {
// Per delivery under way, innermost last: whether it is for a question of the holding work.
thread_local std::vector<bool> deliveries;
thread_local std::vector<int> holds;
thread_local quint64 holdsBegun = 0, outermost = 0;
struct Kept {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};
thread_local std::vector<Kept> kept;

void postKept()
{
    // The list is emptied before posting. release() hands the event to Qt, which deletes it after
    // delivery.
    for (Kept &k : std::exchange(kept, {}))
        if (k.receiver)
            QCoreApplication::postEvent(k.receiver, k.event.release(), Qt::HighEventPriority);
}
struct Asked {
    int level;
    bool byTheHoldingWork; // or by no work that held then
};
thread_local std::vector<Asked> questions;
} // namespace

int level()
{
    return int(deliveries.size());
}

Delivery::Delivery()
{
    deliveries.push_back(false);
}

Delivery::~Delivery()
{
    deliveries.pop_back();
}

void Delivery::forTheHoldingWork()
{
    deliveries.back() = true;
}

Hold::Hold() : level_(events::level())
{
    if (holds.empty())
        outermost = ++holdsBegun;
    holds.push_back(level_);
}

Hold::~Hold()
{
    // Holds of two transactions may end in either order.
    for (auto i = holds.rbegin(); i != holds.rend(); ++i)
        if (*i == level_) {
            // A reverse iterator's base() lies one past its element, hence the next().
            holds.erase(std::next(i).base());
            break;
        }
    if (!holds.empty())
        return;
    outermost = 0;
    postKept();
}

int heldFrom()
{
    return holds.empty() ? -1 : holds.front();
}

quint64 holdNumber()
{
    return outermost;
}

void keepUntilTheHoldEnds(QObject *receiver, std::unique_ptr<QEvent> event)
{
    kept.push_back({receiver, std::move(event)});
    if (holds.empty())
        postKept();
}

bool insideAnotherWork(int from)
{
    // For a hold begun at level 1, code at level 1 is the work itself, while level 2 is foreign
    // unless its delivery was marked. Being above `from` also ensures that deliveries is not
    // empty.
    return from >= 0 && level() > from && !deliveries.back();
}

bool insideAnotherWork()
{
    return insideAnotherWork(heldFrom());
}

Question::Question()
{
    questions.push_back({level(), !insideAnotherWork()});
}

Question::~Question()
{
    questions.pop_back();
}

bool askedInsideTheHold()
{
    return !questions.empty() && heldFrom() >= 0 && questions.back().level >= heldFrom();
}

bool askedByTheHoldingWork()
{
    return askedInsideTheHold() && questions.back().byTheHoldingWork;
}

} // namespace platform::events
