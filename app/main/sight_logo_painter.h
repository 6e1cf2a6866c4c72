#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace tarvona {

// The sight emblem of the logo: a gold ring with an arc beside it, four tick
// marks from the edges, a blue laser beam on a dark underline and a gold dot in
// the middle. Drawn into a box of any size at the painter's origin.
class SightLogoPainter {
public:
    static constexpr QRgb gold = 0xFFD4A23E;
    static constexpr QRgb beamShadow = 0xFF071014;
    static constexpr QRgb beam = 0xFF5AA7FF;

    static void paint(QPainter& painter, QSizeF size);
};

}  // namespace tarvona
