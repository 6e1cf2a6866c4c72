#pragma once

#include <QRgb>
#include <QSizeF>
#include <vector>

class QPainter;

namespace tarvona {

// The small line chart of one measure of the progress card: a faint baseline 3
// pixels above the bottom and, from two values on, a gold line through the values
// spread evenly from the left edge to the right edge, the smallest 4 pixels above
// the bottom and the largest 4 pixels below the top. A larger value is always
// drawn higher. An immutable value.
class SparklinePainter {
public:
    static constexpr QRgb baselineColour = 0x4094A3B8;  // faint slate
    static constexpr QRgb lineColour = 0xFFD5A241;      // the records' gold
    // A range of values narrower than this is drawn as a range of 1.
    static constexpr double flatRange = 0.0001;

    // values: finite numbers, oldest first.
    explicit SparklinePainter(std::vector<double> values) : _values(std::move(values)) {}

    const std::vector<double>& values() const { return _values; }
    void paint(QPainter& canvas, QSizeF size) const;
    // A painter with other values draws something else.
    bool shouldRepaint(const SparklinePainter& previous) const { return _values != previous._values; }

private:
    std::vector<double> _values;
};

}  // namespace tarvona
