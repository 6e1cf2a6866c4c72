#pragma once

#include "app/training/target_painter.h"

namespace tarvona {

// A dark cover panel with a side face, a grid, amber hazard stripes and the
// plate "COVER".
class ObstacleTargetPainter : public TargetPainter {
public:
    void paint(QPainter& canvas, QSizeF size) const override;
};

}  // namespace tarvona
