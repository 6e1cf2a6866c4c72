/*
 * Drives frame callbacks from three clocks: a Qt timer near the display's rate, a scheduler's
 * periodic task, and steps made by hand. The two timed sources note the moment of start and report
 * the time since then rather than a count of ticks, so a late tick does not slow the scene down.
 */
#include "app/scene/scene_frame_source.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace tarvona {

namespace {

std::chrono::microseconds frameInterval(double refreshRate) {
    // Microseconds per frame: 60 gives 16667 and 144 gives 6944. The range check also keeps a rate
    // of 0 out of the division.
    const double rate = std::isfinite(refreshRate) && refreshRate >= 1 && refreshRate <= 500 ? refreshRate : 60.0;
    return std::chrono::microseconds(static_cast<long long>(std::llround(1e6 / rate)));
}

}  // namespace

TimerFrameSource::TimerFrameSource(double refreshRate, QObject* parent)
    : QObject(parent), _interval(frameInterval(refreshRate)), _timer(new QTimer(this)) {
    _timer->setTimerType(Qt::PreciseTimer);
    // Whole milliseconds: 16 ms at 60 Hz; the stopwatch measures what really passed.
    _timer->setInterval(static_cast<int>(std::max<long long>(1, _interval.count() / 1000)));
    connect(_timer, &QTimer::timeout, this, [this] {
        if (_onFrame) _onFrame(std::chrono::microseconds(_stopwatch.nsecsElapsed() / 1000));
    });
}

std::unique_ptr<TimerFrameSource> TimerFrameSource::forPrimaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return std::make_unique<TimerFrameSource>(screen ? screen->refreshRate() : 60.0);
}

void TimerFrameSource::start(FrameCallback onFrame) {
    _onFrame = std::move(onFrame);
    _stopwatch.start();
    _timer->start();
}

void TimerFrameSource::dispose() {
    _timer->stop();
    _onFrame = {};
}

void SchedulerFrameSource::start(FrameCallback onFrame) {
    _onFrame = std::move(onFrame);
    _start = _scheduler.now();
    _timer = _scheduler.periodic(interval, [this] {
        if (_onFrame) _onFrame(std::chrono::duration_cast<std::chrono::microseconds>(_scheduler.now() - _start));
    });
}

void SchedulerFrameSource::dispose() {
    // The destructor disposes again, so the id is reset below and a second call cancels nothing.
    if (_timer) _scheduler.cancel(*_timer);
    _timer.reset();
    _onFrame = {};
}

void SteppedFrameSource::step(std::chrono::microseconds step) {
    // Checked before the sum, so a step without a callback adds no time.
    if (!_onFrame) return;
    _elapsed += step;
    _onFrame(_elapsed);
}

}  // namespace tarvona
