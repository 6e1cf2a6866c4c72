#pragma once

#include <vector>

#include "app/stage/core/moving_object_definition.h"
#include "app/stage/core/shot_row.h"
#include "app/training/target_box_view.h"

namespace tarvona {

class HitMarker;
class PaintedTargetView;

// The stage's moving object in a box of its definition's size, seen through the
// projection colour filter, with a bullet hole centred on every shot that hit
// it. The holes are not colour-filtered; neither the object nor the holes are
// cut off at the box.
class MovingObject : public TargetBoxView {
    Q_OBJECT
public:
    // hits: only the shots that hit the object; a shot whose local point is not
    // finite is not marked.
    MovingObject(const MovingObjectDefinition& definition, double markerDiameter, const std::vector<ShotRow>& hits,
                 QWidget* parent = nullptr);

    const std::vector<HitMarker*>& markers() const { return _markers; }

protected:
    void paintBox(QPainter&) const override {}
    void paintEvent(QPaintEvent*) override {}
    void boxChanged() override;

private:
    QWidget* _palette = nullptr;
    PaintedTargetView* _body = nullptr;
    double _markerDiameter;
    std::vector<QPointF> _locals;
    std::vector<HitMarker*> _markers;
};

}  // namespace tarvona
