#include "platform/WriteProbe.h"

#include "platform/ProbeRecord.h"

#include <cstdlib>

namespace platform::writeprobe {

namespace {

ProbeRecord<Write, &Write::number, &Write::failed> &record()
{
    static ProbeRecord<Write, &Write::number, &Write::failed> r;
    return r;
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
    record().reset();
}

Watch::~Watch()
{
    detail::active.store(false);
}

void Watch::failAt(qint64 k)
{
    record().failAt(k);
}

void Watch::atFailure(std::function<void()> f)
{
    record().setAtFailure(std::move(f));
}

qint64 Watch::count() const
{
    return record().count();
}

QVector<Write> Watch::writes() const
{
    return record().events();
}

Write Watch::failed() const
{
    return record().failed();
}

namespace detail {

bool count(const QString &path, const char *writer)
{
    if (outer.depth > 0 && outer.counted)
        return outer.failed;
    Write w;
    w.path = outer.depth > 0 ? outer.path : path;
    w.writer = outer.depth > 0 ? outer.writer : QString::fromLatin1(writer);
    const bool failed = record().add(w);
    if (outer.depth > 0) {
        outer.counted = true;
        outer.failed = failed;
    }
    return failed;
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
