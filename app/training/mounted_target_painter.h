#pragma once

#include "app/training/target_painter.h"

namespace tarvona {

// The wooden stand under a target box: two legs that reach 28 % of the box's
// height below it.
class MountedTargetPainter : public TargetPainter {
public:
    void paint(QPainter& canvas, QSizeF size) const override;
    // The stand depends on the size alone.
    bool shouldRepaint(const TargetPainter& previous) const override;
};

}  // namespace tarvona
