#pragma once

#include <QObject>
#include <map>

#include "engine/core/scheduler.h"

class QTimer;

namespace tarvona {

// The real scheduler: steady_clock and QTimer on the thread that owns it.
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
    TimerId start(std::chrono::milliseconds delay, bool repeat, std::function<void()> task);

    QObject _owner;
    TimerId _nextId = 1;
    std::map<TimerId, QTimer*> _timers;
};

}  // namespace tarvona
