#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

namespace tarvona {

// A monotonic clock with one-shot and periodic timers. Screens and models take
// one so that tests can run a 10-second par time instantly with ManualScheduler.
// Timers run on the thread that owns the scheduler.
class Scheduler {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;
    using TimerId = std::uint64_t;
    // Every delay and interval is taken as at most this long: far enough to mean
    // "never" and still far from the clock's range.
    static constexpr std::chrono::milliseconds longestDelay = std::chrono::hours(24 * 366 * 100);

    virtual ~Scheduler() = default;
    virtual TimePoint now() const = 0;
    virtual TimerId singleShot(std::chrono::milliseconds delay, std::function<void()> task) = 0;
    virtual TimerId periodic(std::chrono::milliseconds interval, std::function<void()> task) = 0;
    // Cancelling an unknown or finished timer does nothing.
    virtual void cancel(TimerId id) = 0;
};

// A scheduler whose time moves only when a test advances it.
class ManualScheduler : public Scheduler {
public:
    TimePoint now() const override { return _now; }
    TimerId singleShot(std::chrono::milliseconds delay, std::function<void()> task) override;
    TimerId periodic(std::chrono::milliseconds interval, std::function<void()> task) override;
    void cancel(TimerId id) override;

    // Moves time forward by step, running every timer that falls due on the way
    // in time order (equal times in the order they were started).
    void advance(std::chrono::milliseconds step);
    std::size_t pendingTimers() const { return _timers.size(); }

private:
    struct Timer {
        TimePoint due;
        std::chrono::milliseconds interval{0};  // zero for one-shot timers
        std::function<void()> task;
    };
    TimePoint _now = TimePoint{} + std::chrono::hours(1);
    TimerId _nextId = 1;
    std::map<TimerId, Timer> _timers;
};

}  // namespace tarvona
