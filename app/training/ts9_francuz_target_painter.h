#pragma once

#include "app/training/target_painter.h"

namespace tarvona {

// A stylised TS-9 figure with its zone numbers on a black sheet, drawn in place
// of the TS-9 picture when that cannot be loaded.
class Ts9FrancuzTargetPainter : public TargetPainter {
public:
    void paint(QPainter& canvas, QSizeF size) const override;
};

}  // namespace tarvona
