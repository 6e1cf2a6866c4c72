#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// The plane values of the scene models as the canvas takes them, and back.
inline Size toSize(QSizeF size) { return {size.width(), size.height()}; }
inline QPointF toQPoint(Point p) { return {p.x, p.y}; }
inline QRectF toRect(const Rect& r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)); }

}  // namespace tarvona
