#include "platform/EventLevel.h"

#include <iterator>
#include <vector>

namespace platform::events {

namespace {
// Per delivery under way, innermost last: whether it is for a question of the holding work.
thread_local std::vector<bool> deliveries;
thread_local std::vector<int> holds;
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
    holds.push_back(level_);
}

Hold::~Hold()
{
    // Holds of two transactions may end in either order.
    for (auto i = holds.rbegin(); i != holds.rend(); ++i)
        if (*i == level_) {
            holds.erase(std::next(i).base());
            return;
        }
}

int heldFrom()
{
    return holds.empty() ? -1 : holds.front();
}

bool insideAnotherWork(int from)
{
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
