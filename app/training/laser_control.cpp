/*
 * Turns a hit on the stage into a press of a control by comparing both in screen coordinates, and
 * remembers the time and box of the last press.
 */
#include "app/training/laser_control.h"

#include <QWidget>
#include <cmath>

namespace tarvona {
namespace {

bool laidOut(const QWidget* widget) { return widget && widget->width() > 0 && widget->height() > 0; }

// Left and top edges inside, right and bottom edges outside.
bool halfOpenContains(const QRectF& box, QPointF p) {
    return p.x() >= box.left() && p.x() < box.right() && p.y() >= box.top() && p.y() < box.bottom();
}

QRectF screenBox(const QWidget* widget) {
    return QRectF(QPointF(widget->mapToGlobal(QPoint(0, 0))), QSizeF(widget->size()));
}

}  // namespace

LaserControlGate::LaserControlGate(const Scheduler& clock) : _clock(clock), _created(clock.now()) {}

// Starts near 0, so with _lastFire at -1000 even a hit at 0 ms is past the 800 ms interval.
std::int64_t LaserControlGate::elapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(_clock.now() - _created).count();
}

bool LaserControlGate::handle(const std::function<void()>& onFire, const QWidget* control, bool allowFire,
                              QPointF stagePoint, const QWidget* stage) {
    if (!laidOut(stage) || !std::isfinite(stagePoint.x()) || !std::isfinite(stagePoint.y())) return false;
    // On a stage 1000 wide, x = 0.25 lies 250 pixels right of its left edge.
    const QPointF g = screenBox(stage).topLeft() + QPointF(stagePoint.x() * stage->width(), stagePoint.y() * stage->height());
    const std::int64_t now = elapsedMs();
    // The pressed control may hide or move at once; for 800 ms its old box still takes hits, so a
    // repeat is not scored.
    if (now - _lastFire < pressIntervalMs && _lastRect && halfOpenContains(*_lastRect, g)) return true;
    if (!laidOut(control)) return false;
    const QRectF box = screenBox(control);
    if (!halfOpenContains(box, g)) return false;
    if (allowFire && now - _lastFire >= pressIntervalMs) {
        _lastFire = now;
        _lastRect = box;
        if (onFire) onFire();
    }
    // Taken even when no press was allowed.
    return true;
}

}  // namespace tarvona
