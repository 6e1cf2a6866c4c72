#pragma once

#include "app/training/target_painter.h"

namespace tarvona {

// A dark human silhouette with a pale outline, an amber centre ring and cross.
// Also the moving training person.
class SilhouetteTargetPainter : public TargetPainter {
public:
    void paint(QPainter& canvas, QSizeF size) const override;
};

}  // namespace tarvona
