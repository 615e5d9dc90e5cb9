#pragma once
// A step that blocks for long (an outside program converting a file): run off the window's thread
// while the program shows its busy window, from which the user may stop it. The windows library
// sets the runner; without one, or when the caller is not on the window's thread, the step runs
// where it is called.

#include <QString>
#include <functional>

namespace platform {

struct LongStep {
    QString text;               // what the busy window says
    std::function<void()> work; // the blocking step: touches no window
    std::function<void()> stop; // asks `work` to end early; called on the window's thread
};

// Shows the busy window, runs `step.work` on a thread of its own and returns once it has ended.
using LongStepRunner = std::function<void(const LongStep &step)>;
void setLongStepRunner(LongStepRunner runner);

void runLongStep(const LongStep &step);

} // namespace platform
