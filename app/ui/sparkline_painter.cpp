/*
 * Draws a baseline and, from two values up, a line scaled so that the lowest and highest values
 * span the height; the painter's state is restored afterwards.
 */
#include "app/ui/sparkline_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace tarvona {

void SparklinePainter::paint(QPainter& canvas, QSizeF size) const {
    const double w = size.width();
    const double h = size.height();
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(QPen(QColor::fromRgba(baselineColour), 1));
    canvas.drawLine(QPointF(0, h - 3), QPointF(w, h - 3));
    if (_values.size() >= 2) {
        const auto [lowest, highest] = std::minmax_element(_values.begin(), _values.end());
        const double lo = *lowest;
        double range = *highest - lo;
        // Nearly equal values would divide by almost zero; a range of 1 draws them as a line near
        // the bottom.
        if (std::abs(range) < flatRange) range = 1;
        const double last = double(_values.size() - 1);
        QPainterPath line;
        for (std::size_t i = 0; i < _values.size(); ++i) {
            // At 100 by 40, the values 2, 4, 6 give (0, 36), (50, 20) and (100, 4).
            const QPointF point(double(i) / last * w, h - 4 - (_values[i] - lo) / range * (h - 8));
            if (i == 0) {
                line.moveTo(point);
            } else {
                line.lineTo(point);
            }
        }
        canvas.setPen(QPen(QColor::fromRgba(lineColour), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawPath(line);
    }
    canvas.restore();
}

}  // namespace tarvona
