/*
 * Moves a value linearly towards 1 by comparing the scheduler's clock with the start of the
 * current run, so late timer steps do not slow it down. Both kinds of run go through begin, which
 * replaces the previous one; tick then publishes the value and, at the end, the completion.
 */
#include "app/startup/intro_animation.h"

#include <algorithm>
#include <cmath>

namespace tarvona {

IntroAnimation::IntroAnimation(Scheduler& scheduler, std::chrono::milliseconds length, QObject* parent)
    : QObject(parent), _scheduler(scheduler), _length(length) {}

IntroAnimation::~IntroAnimation() { stop(); }

void IntroAnimation::forward() {
    // The pace stays that of a full run: from 0.25 with a length of 8400 ms, 6300 ms remain.
    const auto remaining = std::chrono::milliseconds(std::llround((1.0 - _value) * double(_length.count())));
    begin(remaining);
}

void IntroAnimation::animateToEnd(std::chrono::milliseconds duration) { begin(duration); }

void IntroAnimation::begin(std::chrono::milliseconds duration) {
    stop();
    _run = Run{_scheduler.now(), _value, std::max(duration, std::chrono::milliseconds(0))};
    // The timer exists before the immediate tick, so the stop in that tick cancels it too.
    _timer = _scheduler.periodic(frameInterval, [this] { tick(); });
    // A run of no length (or from the end) completes on its first step.
    if (_run->duration.count() == 0) tick();
}

void IntroAnimation::stop() {
    if (_timer) _scheduler.cancel(*_timer);
    _timer.reset();
    _run.reset();
}

void IntroAnimation::setValue(double value) {
    stop();
    const double clamped = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
    if (clamped == _value) return;
    _value = clamped;
    Q_EMIT valueChanged();
}

void IntroAnimation::tick() {
    if (!_run) return;
    const double elapsed = std::chrono::duration<double, std::milli>(_scheduler.now() - _run->start).count();
    const double share = _run->duration.count() > 0 ? std::min(1.0, elapsed / double(_run->duration.count())) : 1.0;
    _value = _run->from + (1.0 - _run->from) * share;
    const bool done = share >= 1.0;
    // Stopped before the signals, so a slot that starts a new run keeps it.
    if (done) stop();
    Q_EMIT valueChanged();
    if (done) Q_EMIT completed();
}

}  // namespace tarvona
