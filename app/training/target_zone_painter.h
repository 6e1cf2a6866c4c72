#pragma once

#include <QRgb>
#include <QSizeF>
#include <optional>
#include <vector>

#include "app/stage/core/custom_target_zone.h"

class QPainter;

namespace tarvona {

// The zones of a user's picture target drawn over the picture in the zone editor:
// each zone's outline filled and stroked in its role's colour (stronger for the
// zone being edited) with its number and name at its top-left corner, then the
// zone being dragged out, then the polygon being placed as an open white line
// with a dot on every point. Zone coordinates are fractions of the picture. An
// immutable value; the editor gives a new one on every change.
class TargetZonePainter {
public:
    static constexpr QRgb scoreColour = 0xFF75DED0;     // light teal
    static constexpr QRgb noShootColour = 0xFFFF9F40;   // orange
    static constexpr QRgb obstacleColour = 0xFFB4BAC0;  // grey
    static constexpr QRgb labelBackground = 0xBF000000;  // black at 75 %
    static constexpr double selectedFillOpacity = 0.18;
    static constexpr double fillOpacity = 0.07;
    static constexpr double selectedStrokeWidth = 3;
    static constexpr double strokeWidth = 1.5;

    std::vector<CustomTargetZone> zones;  // in priority order
    int selectedIndex = -1;               // the zone being edited; zones.size() for the dragged zone
    std::optional<CustomTargetZone> dragZone;
    std::vector<Point> polygonPoints;  // the new polygon's vertices so far

    static QRgb roleColour(CustomZoneRole role);

    void paint(QPainter& canvas, QSizeF size) const;
    // The editor's drawing changes with every gesture: always repaint.
    bool shouldRepaint(const TargetZonePainter&) const { return true; }

private:
    void paintZone(QPainter& canvas, QSizeF size, const CustomTargetZone& zone, int index) const;
};

}  // namespace tarvona
