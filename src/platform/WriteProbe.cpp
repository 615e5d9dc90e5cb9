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

// The writes of bytes left before the one cut short (0: none is).
std::atomic<qint64> beforeShort{0};

bool cutsShort()
{
    qint64 left = beforeShort.load();
    while (left > 0 && !beforeShort.compare_exchange_weak(left, left - 1)) {
    }
    return left == 1;
}

} // namespace

Watch::Watch()
{
    if (detail::active.exchange(true))
        std::abort();
    record().reset();
    beforeShort.store(0);
}

Watch::~Watch()
{
    beforeShort.store(0);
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

void Watch::shortAt(qint64 k)
{
    beforeShort.store(k);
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

namespace {

// The last write of this thread cut short, and the device it went into.
struct LastShort {
    const QIODevice *device = nullptr;
    ShortWrite write;
};
thread_local LastShort lastShort;

} // namespace

qint64 write(QIODevice &device, const QByteArray &bytes)
{
    const bool cut = detail::active.load(std::memory_order_relaxed) && cutsShort();
    const qint64 written = device.write(cut ? bytes.left(bytes.size() / 2) : bytes);
    if (written >= 0 && written < bytes.size())
        lastShort = {&device, {written, bytes.size()}};
    else if (lastShort.device == &device)
        lastShort = {};
    return written;
}

std::optional<ShortWrite> lastShortWrite(const QIODevice &device)
{
    if (lastShort.device != &device)
        return std::nullopt;
    return lastShort.write;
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
