#include "app/calibration/cached_face_source.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvona {

double deviceScaleOf(const QPainter& painter) {
    // The device transform holds the device's pixel ratio and the world transform.
    const QTransform transform = painter.deviceTransform();
    const double scale = std::max(std::hypot(transform.m11(), transform.m12()), std::hypot(transform.m21(), transform.m22()));
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

}  // namespace tarvona
