/*
 * Draws the stand across the box, passing 1.28 times its height, so 256 for a height of 200, and
 * leaves the painter's state as it was.
 */
#include "app/training/mounted_target_painter.h"

#include <QPainter>

#include "app/training/target_materials.h"

namespace tarvona {

void MountedTargetPainter::paint(QPainter& canvas, QSizeF size) const {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    drawTargetStand(canvas, QRectF(QPointF(0, 0), size), 1.28 * size.height());
    canvas.restore();
}

bool MountedTargetPainter::shouldRepaint(const TargetPainter&) const { return false; }

}  // namespace tarvona
