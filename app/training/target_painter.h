#pragma once

#include <QSizeF>

class QPainter;

namespace tarvona {

// Draws one target face into the rectangle (0, 0, size) of a canvas; stands and
// shadows may reach outside it. A painter is an immutable value: it keeps no
// state between paints and seeds anything random on every paint, so each paint
// of one painter at one size gives the same pixels.
class TargetPainter {
public:
    virtual ~TargetPainter() = default;

    virtual void paint(QPainter& canvas, QSizeF size) const = 0;

    // Whether a face drawn by previous must be drawn again by this painter. A
    // painter of another class always repaints; a painter without fields depends
    // on the size alone.
    virtual bool shouldRepaint(const TargetPainter& previous) const;
};

}  // namespace tarvona
