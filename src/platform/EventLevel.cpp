#include "platform/EventLevel.h"

#include <iterator>
#include <vector>

namespace platform::events {

namespace {
thread_local int depth = 0;
thread_local std::vector<int> holds;
thread_local std::vector<int> questions;
} // namespace

int level()
{
    return depth;
}

Delivery::Delivery()
{
    ++depth;
}

Delivery::~Delivery()
{
    --depth;
}

Hold::Hold() : level_(depth)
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

bool insideAnotherWork()
{
    return !holds.empty() && depth > holds.front();
}

Question::Question()
{
    questions.push_back(depth);
}

Question::~Question()
{
    questions.pop_back();
}

int askedFrom()
{
    return questions.empty() ? -1 : questions.back();
}

} // namespace platform::events
