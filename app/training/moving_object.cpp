/*
 * Stacks a colour-filtered picture of the object and one unfiltered marker per usable hit. The
 * constructor makes the views and stores the hits as fractions of the box; boxChanged() then
 * places everything, and does so again for each new box.
 */
#include "app/training/moving_object.h"

#include <algorithm>
#include <cmath>

#include "app/calibration/training_projection_palette.h"
#include "app/training/hit_marker.h"
#include "app/training/moving_object_painter.h"
#include "app/training/painted_target_view.h"

namespace tarvona {

namespace {

QMarginsF objectOverflow(double markerDiameter) {
    const QMarginsF marker = HitMarker::overflowFor(markerDiameter);
    // A hit on the box's edge puts the marker's centre there, so half the marker and its own
    // margin must fit outside: 5 + 8 = 13 for diameter 10. The shadow's margin wins when larger.
    const double reach = (std::isfinite(markerDiameter) ? std::max(0.0, markerDiameter) / 2 : 0) + marker.left();
    const double side = std::max(castShadowOverflow.left(), reach);
    return {side, side, side, side};
}

}  // namespace

MovingObject::MovingObject(const MovingObjectDefinition& definition, double markerDiameter,
                           const std::vector<ShotRow>& hits, QWidget* parent)
    : TargetBoxView({definition.width, definition.height}, objectOverflow(markerDiameter), parent),
      _markerDiameter(markerDiameter) {
    _body = new PaintedTargetView(std::make_shared<MovingObjectPainter>(definition.kind), naturalSize(), overflow());
    _palette = new TrainingProjectionPalette(_body, this);
    for (const ShotRow& shot : hits) {
        // Skipping adds to neither list, so _locals[i] stays the point of _markers[i].
        if (!std::isfinite(shot.localX) || !std::isfinite(shot.localY)) continue;
        _locals.emplace_back(shot.localX, shot.localY);
        // Made after the palette and beside it, so the holes lie on top and outside the filter.
        _markers.push_back(new HitMarker(markerDiameter, this));
    }
    boxChanged();
}

void MovingObject::boxChanged() {
    // Nothing can be placed until the constructor has made the palette.
    if (!_palette) return;
    _palette->setGeometry(rect());
    _body->placeBox(box());
    const QRectF area = box();
    const QSizeF natural = naturalSize();
    // Guards the divisions below against a zero size.
    if (natural.isEmpty()) return;
    const double sx = area.width() / natural.width();
    const double sy = area.height() / natural.height();
    // Holes scale with the object: in a box at twice the natural width a marker of 10 becomes 20
    // wide.
    const QSizeF marker(_markerDiameter * sx, _markerDiameter * sy);
    for (std::size_t i = 0; i < _markers.size(); ++i) {
        const QPointF centre = area.topLeft() + QPointF(_locals[i].x() * area.width(), _locals[i].y() * area.height());
        _markers[i]->placeBox(QRectF(centre - QPointF(marker.width() / 2, marker.height() / 2), marker));
    }
}

}  // namespace tarvona
