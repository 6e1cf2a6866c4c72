#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/scheduler.h"

class QTimer;

namespace tarvona {

// Calls its frame callback once per display frame with the time elapsed since
// the source started. Main thread only.
class SceneFrameSource {
public:
    using FrameCallback = std::function<void(std::chrono::microseconds elapsed)>;

    virtual ~SceneFrameSource() = default;
    // Starts the frames; elapsed time counts from this call.
    virtual void start(FrameCallback onFrame) = 0;
    // Stops for good; no frame follows.
    virtual void dispose() = 0;
};

// The display's frames: a precise timer at the screen's refresh rate, timed by
// its own monotonic stopwatch, so a late frame reports the time that really passed.
class TimerFrameSource : public QObject, public SceneFrameSource {
    Q_OBJECT
public:
    // refreshRate in frames per second; a rate that is not a number in 1..500 counts as 60.
    explicit TimerFrameSource(double refreshRate, QObject* parent = nullptr);
    // At the primary screen's refresh rate.
    static std::unique_ptr<TimerFrameSource> forPrimaryScreen();

    std::chrono::microseconds interval() const { return _interval; }
    void start(FrameCallback onFrame) override;
    void dispose() override;

private:
    std::chrono::microseconds _interval;
    QTimer* _timer;
    QElapsedTimer _stopwatch;
    FrameCallback _onFrame;
};

// Frames on a clock of the caller's: one every 16 ms of the scheduler's time,
// timed by that clock, so a scene on a manual clock moves when its clock does.
class SchedulerFrameSource : public SceneFrameSource {
public:
    static constexpr std::chrono::milliseconds interval{16};

    explicit SchedulerFrameSource(Scheduler& scheduler) : _scheduler(scheduler) {}
    ~SchedulerFrameSource() override { dispose(); }
    void start(FrameCallback onFrame) override;
    void dispose() override;

private:
    Scheduler& _scheduler;
    std::optional<Scheduler::TimerId> _timer;
    Scheduler::TimePoint _start{};
    FrameCallback _onFrame;
};

// Frames given by hand, for tests and still pictures: each step moves the
// elapsed time on and delivers one frame.
class SteppedFrameSource : public SceneFrameSource {
public:
    void start(FrameCallback onFrame) override { _onFrame = std::move(onFrame); }
    void dispose() override { _onFrame = {}; }
    // One frame, step after the previous one; nothing before start or after dispose.
    void step(std::chrono::microseconds step);
    std::chrono::microseconds elapsed() const { return _elapsed; }

private:
    FrameCallback _onFrame;
    std::chrono::microseconds _elapsed{0};
};

}  // namespace tarvona
