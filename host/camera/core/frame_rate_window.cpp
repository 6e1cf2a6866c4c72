/*
 * Measures the rate from intervals, not frames: deliveries at 0, 0.5 and 1.0 s give (3 − 1) ÷ 1.0
 * = 2.
 */
#include "host/camera/core/frame_rate_window.h"

namespace tarvona::host {

std::optional<double> FrameRateWindow::deliver(double now, bool hasImage) {
    if (!_start) _start = now;
    ++_count;
    const double elapsed = now - *_start;
    if (elapsed < 1.0 || !hasImage) return std::nullopt;
    const double fps = static_cast<double>(_count - 1) / elapsed;
    _start = now;
    _count = 1;
    return fps;
}

}  // namespace tarvona::host
