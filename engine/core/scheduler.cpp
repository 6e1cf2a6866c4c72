/*
 * Keeps timers in a map by rising id and runs them on the caller's thread while advance moves the
 * clock from one due time to the next.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

namespace tarvona {

Scheduler::TimerId ManualScheduler::singleShot(std::chrono::milliseconds delay, std::function<void()> task) {
    const TimerId id = _nextId++;
    const auto wait = std::clamp(delay, std::chrono::milliseconds(0), longestDelay);
    _timers[id] = Timer{_now + wait, std::chrono::milliseconds(0), std::move(task)};
    return id;
}

Scheduler::TimerId ManualScheduler::periodic(std::chrono::milliseconds interval, std::function<void()> task) {
    const TimerId id = _nextId++;
    // At least 1 ms, because advance takes an interval of zero as a one-shot timer.
    interval = std::clamp(interval, std::chrono::milliseconds(1), longestDelay);
    _timers[id] = Timer{_now + interval, interval, std::move(task)};
    return id;
}

void ManualScheduler::cancel(TimerId id) { _timers.erase(id); }

void ManualScheduler::advance(std::chrono::milliseconds step) {
    const TimePoint end = _now + step;
    for (;;) {
        auto next = _timers.end();
        for (auto it = _timers.begin(); it != _timers.end(); ++it) {
            // The strict comparison leaves equal due times to the lowest id, the timer started
            // first.
            if (it->second.due <= end && (next == _timers.end() || it->second.due < next->second.due)) next = it;
        }
        if (next == _timers.end()) break;
        _now = next->second.due;
        // The task is copied and its timer rescheduled or erased before the call, so the task may
        // cancel itself or start others; the search then begins afresh.
        std::function<void()> task = next->second.task;
        if (next->second.interval.count() > 0) {
            next->second.due += next->second.interval;
        } else {
            _timers.erase(next);
        }
        task();
    }
    _now = end;
}

}  // namespace tarvona
