#pragma once

#include <QObject>
#include <chrono>
#include <optional>

#include "engine/core/scheduler.h"

namespace tarvona {

// The clock of the start-up film: a value from 0 to 1 that runs forward over the
// film's length, or towards the end over a given time, on an injected Scheduler,
// so that tests run the whole film instantly. Main thread only.
class IntroAnimation : public QObject {
    Q_OBJECT
public:
    // One step of the display: the value is read again this often while it runs.
    static constexpr std::chrono::milliseconds frameInterval{16};

    IntroAnimation(Scheduler& scheduler, std::chrono::milliseconds length, QObject* parent = nullptr);
    ~IntroAnimation() override;

    double value() const { return _value; }
    bool running() const { return _run.has_value(); }

    // Runs from the current value to 1 at the pace of the whole length.
    void forward();
    // Runs from the current value to 1 in exactly duration (at once when it is zero).
    void animateToEnd(std::chrono::milliseconds duration);
    // Stops where the value is.
    void stop();
    // Stops and sets the value (clamped to 0..1) without completing.
    void setValue(double value);

Q_SIGNALS:
    void valueChanged();
    // The value reached 1 by running.
    void completed();

private:
    struct Run {
        Scheduler::TimePoint start;
        double from;
        std::chrono::milliseconds duration;
    };
    void begin(std::chrono::milliseconds duration);
    void tick();

    Scheduler& _scheduler;
    std::chrono::milliseconds _length;
    double _value = 0;
    std::optional<Run> _run;
    std::optional<Scheduler::TimerId> _timer;
};

}  // namespace tarvona
