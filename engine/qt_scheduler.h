#pragma once

#include <QObject>
#include <map>

#include "engine/core/scheduler.h"

class QTimer;

namespace tarvona {

// The real scheduler: steady_clock and QTimer on the thread that owns it.
// A QTimer waits at most 2^31 - 1 ms; longer delays are waited out in steps,
// and delays beyond a century wait a century.
class QtScheduler : public Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;

    // The process-wide scheduler of the main thread.
    static QtScheduler& mainThread();

    TimePoint now() const override { return Clock::now(); }
    TimerId singleShot(std::chrono::milliseconds delay, std::function<void()> task) override;
    TimerId periodic(std::chrono::milliseconds interval, std::function<void()> task) override;
    void cancel(TimerId id) override;

private:
    struct Timer {
        QTimer* timer;
        TimePoint due;
        std::chrono::milliseconds interval;  // zero for one-shot timers
        std::function<void()> task;
    };
    TimerId start(std::chrono::milliseconds delay, std::chrono::milliseconds interval, std::function<void()> task);
    void wait(Timer& timer);
    void timedOut(TimerId id);

    QObject _owner;
    TimerId _nextId = 1;
    std::map<TimerId, Timer> _timers;
};

}  // namespace tarvona
