#pragma once
// Tests: a record of events from many threads (statements sent, files written), numbered from a
// point, and the one of them made to fail: what the tests' probes of the database layer and of the
// file writers share.

#include <QVector>
#include <functional>
#include <mutex>

namespace platform {

// `Event` carries its number and whether it failed in the members given.
template <class Event, qint64 Event::*Number, bool Event::*Failed> class ProbeRecord {
public:
    // From here on: numbers start again, nothing is to fail.
    void reset()
    {
        std::lock_guard l(m_);
        count_ = 0;
        toFail_ = 0;
        events_.clear();
        failed_ = {};
        atFailure_ = nullptr;
    }
    // Called on the failing event's thread as it fails, before its caller takes the failure's road:
    // what the test wants to know of the moment (the program's state around the failure).
    void setAtFailure(std::function<void()> f)
    {
        std::lock_guard l(m_);
        atFailure_ = std::move(f);
    }
    // The k-th event from now (1: the next) fails; 0 fails none.
    void failAt(qint64 k)
    {
        std::lock_guard l(m_);
        toFail_ = k > 0 ? count_ + k : 0;
    }
    // Numbers and records `e`; true when it is the one to fail.
    bool add(Event e)
    {
        std::function<void()> atFailure;
        {
            std::lock_guard l(m_);
            e.*Number = ++count_;
            e.*Failed = e.*Number == toFail_;
            if (e.*Failed) {
                toFail_ = 0;
                failed_ = e;
                atFailure = atFailure_;
            }
            events_ << e;
        }
        if (atFailure)
            atFailure();
        return e.*Failed;
    }
    qint64 count() const
    {
        std::lock_guard l(m_);
        return count_;
    }
    QVector<Event> events() const
    {
        std::lock_guard l(m_);
        return events_;
    }
    Event failed() const
    {
        std::lock_guard l(m_);
        return failed_;
    }

private:
    mutable std::mutex m_;
    qint64 count_ = 0;
    qint64 toFail_ = 0;
    QVector<Event> events_;
    Event failed_;
    std::function<void()> atFailure_;
};

} // namespace platform
