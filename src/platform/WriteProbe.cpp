#include "platform/WriteProbe.h"

#include <cstdlib>
#include <mutex>

namespace platform::writeprobe {

namespace {

struct State {
    std::mutex m;
    qint64 count = 0;
    qint64 toFail = 0; // the number of the write to fail, 0 none
    QVector<Write> writes;
    Write failed;
};

State &state()
{
    static State s;
    return s;
}

// The outermost writer of this thread, and how deep its writers go.
struct Outer {
    int depth = 0;
    QString path;
    QString writer;
    bool counted = false; // its one write has been counted
    bool failed = false;  // and it failed: the writes under it fail too
};

thread_local Outer outer;

} // namespace

Watch::Watch()
{
    if (detail::active.exchange(true))
        std::abort();
    State &s = state();
    std::lock_guard l(s.m);
    s.count = 0;
    s.toFail = 0;
    s.writes.clear();
    s.failed = {};
}

Watch::~Watch()
{
    detail::active.store(false);
}

void Watch::failAt(qint64 k)
{
    State &s = state();
    std::lock_guard l(s.m);
    s.toFail = k > 0 ? s.count + k : 0;
}

qint64 Watch::count() const
{
    State &s = state();
    std::lock_guard l(s.m);
    return s.count;
}

QVector<Write> Watch::writes() const
{
    State &s = state();
    std::lock_guard l(s.m);
    return s.writes;
}

Write Watch::failed() const
{
    State &s = state();
    std::lock_guard l(s.m);
    return s.failed;
}

namespace detail {

bool count(const QString &path, const char *writer)
{
    if (outer.depth > 0 && outer.counted)
        return outer.failed;
    Write w;
    w.path = outer.depth > 0 ? outer.path : path;
    w.writer = outer.depth > 0 ? outer.writer : QString::fromLatin1(writer);
    {
        State &s = state();
        std::lock_guard l(s.m);
        w.number = ++s.count;
        w.failed = w.number == s.toFail;
        if (w.failed) {
            s.toFail = 0;
            s.failed = w;
        }
        s.writes << w;
    }
    if (outer.depth > 0) {
        outer.counted = true;
        outer.failed = w.failed;
    }
    return w.failed;
}

void enter(const QString &path, const char *writer)
{
    if (outer.depth++ > 0)
        return;
    outer.path = path;
    outer.writer = QString::fromLatin1(writer);
    outer.counted = false;
    outer.failed = false;
}

void leave()
{
    if (--outer.depth == 0) {
        outer.path.clear();
        outer.writer.clear();
    }
}

} // namespace detail

} // namespace platform::writeprobe
