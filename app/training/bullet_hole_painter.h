#pragma once

#include "app/training/target_painter.h"

namespace tarvona {

// One bullet hole: an amber glow and ring around a dark torn hole with cracks.
class BulletHolePainter : public TargetPainter {
public:
    void paint(QPainter& canvas, QSizeF size) const override;
};

}  // namespace tarvona
