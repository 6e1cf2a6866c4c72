#pragma once

#include "app/training/painted_target_view.h"

namespace tarvona {

// One bullet hole of the given diameter in pixels, its centre in the box's centre.
class HitMarker : public PaintedTargetView {
    Q_OBJECT
public:
    explicit HitMarker(double diameter, QWidget* parent = nullptr);

    // Room around the box for the cracks, which reach 11 pixels from the centre.
    static QMarginsF overflowFor(double diameter);
};

}  // namespace tarvona
