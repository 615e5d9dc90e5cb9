/*
 * Passes failure texts to one process-wide atomic hook, unless Expected objects alive on the
 * reporting thread keep its counter above zero.
 */
#include "platform/Failures.h"

#include <atomic>

namespace platform::failures {

namespace {

std::atomic<Hook> hook{nullptr};
thread_local int expected = 0;

} // namespace

void setHook(Hook h)
{
    hook = h;
}

void report(const QString &what)
{
    const Hook h = hook.load();
    if (h && expected == 0)
        h(what);
}

Expected::Expected()
{
    ++expected;
}

Expected::~Expected()
{
    --expected;
}

} // namespace platform::failures
