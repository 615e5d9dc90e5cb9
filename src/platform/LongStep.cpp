/*
 * Hands a blocking step to the registered runner when called on the application object's thread,
 * and otherwise runs its work directly on the calling thread.
 */
#include "platform/LongStep.h"

#include <QCoreApplication>
#include <QThread>

namespace platform {

namespace {

LongStepRunner &runner()
{
    static LongStepRunner r;
    return r;
}

} // namespace

void setLongStepRunner(LongStepRunner r)
{
    runner() = std::move(r);
}

void runLongStep(const LongStep &step)
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Without a runner or an application object the step blocks the caller and its stop is never
    // called.
    if (runner() && app && QThread::currentThread() == app->thread())
        runner()(step);
    else
        step.work();
}

} // namespace platform
