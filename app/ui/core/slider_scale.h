#pragma once

namespace tarvona {

// The integer positions 0..divisions of a slider that stand for the values
// minimum..maximum in equal steps.
struct SliderScale {
    double minimum = 0;
    double maximum = 1;
    int divisions = 1;

    // The value of a position; positions outside 0..divisions count as the nearest end.
    double valueAt(int position) const;
    // The nearest position of a value, clamped into 0..divisions as a real number
    // before it becomes an integer; a value that is not a number gives 0.
    int positionOf(double value) const;
};

}  // namespace tarvona
