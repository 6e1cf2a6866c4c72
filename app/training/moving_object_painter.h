#pragma once

#include "app/stage/core/moving_object_definition.h"
#include "app/training/target_painter.h"

namespace tarvona {

// The stage's moving object: the training person (the silhouette), the training
// animal or the vehicle, dark with a pale outline.
class MovingObjectPainter : public TargetPainter {
public:
    explicit MovingObjectPainter(MovingObjectKind kind) : _kind(kind) {}

    MovingObjectKind kind() const { return _kind; }

    void paint(QPainter& canvas, QSizeF size) const override;
    // Repaints when the kind differs.
    bool shouldRepaint(const TargetPainter& previous) const override;

private:
    MovingObjectKind _kind;
};

}  // namespace tarvona
