#pragma once
// The platform's failures (a file not written, a transfer, a request, a helper program) reach the
// run under way through one hook, which the start-up sets: the platform knows nothing of runs.
//
//     platform::failures::setHook(f);        // start-up: f marks the run under way
//     platform::failures::report("...");     // a writer that failed for good, with its reason
//     { platform::failures::Expected e; ... } // a caller that reads such a failure itself and goes on

#include <QString>

namespace platform::failures {

using Hook = void (*)(const QString &what);

// The routine told of each failure not expected; nullptr: none.
void setHook(Hook hook);
// A step of the platform failed for good: `what` names it and why. Told to the hook unless a caller
// on this thread expects it.
void report(const QString &what);

// While one lives, the platform's failures on this thread are its caller's: a probe, a try before
// another way, a failure the caller tells in its own words and still marks the run with.
class Expected {
public:
    Expected();
    ~Expected();
    Expected(const Expected &) = delete;
    Expected &operator=(const Expected &) = delete;
};

} // namespace platform::failures
