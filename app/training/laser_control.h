#pragma once

#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>

#include "engine/core/scheduler.h"

class QWidget;

namespace tarvona {

// Lets a laser hit press an on-screen control such as START: a hit on the
// control is taken by it instead of being scored, presses it at most once every
// 800 ms, and does not press it while the caller forbids presses.
class LaserControlGate {
public:
    static constexpr std::int64_t pressIntervalMs = 800;

    // clock: the monotonic stopwatch (the main-thread scheduler in the program).
    explicit LaserControlGate(const Scheduler& clock);

    // True when the control took the hit (pressed or not): the caller must not score
    // it. stagePoint is the hit in 0..1 of the stage view's width and height.
    bool handle(const std::function<void()>& onFire, const QWidget* control, bool allowFire, QPointF stagePoint,
                const QWidget* stage);

private:
    std::int64_t elapsedMs() const;

    const Scheduler& _clock;
    Scheduler::TimePoint _created;
    std::int64_t _lastFire = -1000;
    std::optional<QRectF> _lastRect;  // screen coordinates of the last pressed control
};

}  // namespace tarvona
