/*
 * Runs delayed and repeating tasks on single-shot QTimers, with a map entry that holds the due
 * time of each. Both kinds pass through start, which arms the QTimer in wait; a timeout then
 * either waits again or runs the task. The map has no lock, so calls belong on the owning thread.
 */
#include "engine/qt_scheduler.h"

#include <QTimer>
#include <algorithm>
#include <limits>

namespace tarvona {

namespace {

constexpr std::chrono::milliseconds longestQTimer{std::numeric_limits<int>::max()};
std::chrono::milliseconds boundedDelay(std::chrono::milliseconds delay) {
    return std::clamp(delay, std::chrono::milliseconds(0), Scheduler::longestDelay);
}

}  // namespace

QtScheduler::QtScheduler() = default;
QtScheduler::~QtScheduler() = default;  // the timers are children of _owner

QtScheduler& QtScheduler::mainThread() {
    static QtScheduler* scheduler = new QtScheduler();  // lives as long as the process
    return *scheduler;
}

Scheduler::TimerId QtScheduler::singleShot(std::chrono::milliseconds delay, std::function<void()> task) {
    return start(delay, std::chrono::milliseconds(0), std::move(task));
}

Scheduler::TimerId QtScheduler::periodic(std::chrono::milliseconds interval, std::function<void()> task) {
    // An interval of 0 becomes 1 ms, because timedOut takes a zero interval for a one-shot timer.
    const auto period = std::clamp(interval, std::chrono::milliseconds(1), longestDelay);
    return start(period, period, std::move(task));
}

void QtScheduler::cancel(TimerId id) {
    auto found = _timers.find(id);
    if (found == _timers.end()) return;
    found->second.timer->stop();
    // timedOut cancels one-shot timers while their own timeout signal is being delivered, so the
    // QTimer must outlive this call.
    found->second.timer->deleteLater();
    _timers.erase(found);
}

Scheduler::TimerId QtScheduler::start(std::chrono::milliseconds delay, std::chrono::milliseconds interval,
                                      std::function<void()> task) {
    const TimerId id = _nextId++;
    auto* timer = new QTimer(&_owner);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, &_owner, [this, id] { timedOut(id); });
    Timer& entry = _timers[id] = Timer{timer, now() + boundedDelay(delay), interval, std::move(task)};
    wait(entry);
    return id;
}

void QtScheduler::wait(Timer& entry) {
    // Rounded up so that the QTimer does not fire early: 0.4 ms left waits 1 ms, not 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(entry.due - now());
    entry.timer->start(std::clamp(left, std::chrono::milliseconds(0), longestQTimer));
}

void QtScheduler::timedOut(TimerId id) {
    auto found = _timers.find(id);
    if (found == _timers.end()) return;
    Timer& entry = found->second;
    if (now() < entry.due) return wait(entry);  // one step of a longer wait
    if (entry.interval.count() == 0) {
        // Moved out first, because cancel erases the entry that holds it.
        auto task = std::move(entry.task);
        cancel(id);
        task();
        return;
    }
    // Counted from now, so late ticks are not made up: a 100 ms timer that fires at 130 is next
    // due at 230.
    entry.due = now() + entry.interval;
    wait(entry);
    auto task = entry.task;  // the task may cancel its own timer
    task();
}

}  // namespace tarvona
