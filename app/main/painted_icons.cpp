/*
 * Draws simple glyphs from vector paths, so they stay sharp at any size. paintedIconPath() gives
 * the outline, drawPaintedIcon() fills it at a position on an open painter, and paintedIcon() uses
 * that to render pixmaps for a QIcon.
 */
#include "app/main/painted_icons.h"

#include <QPainter>
#include <QPixmap>

namespace tarvona {

QPainterPath paintedIconPath(PaintedIcon icon, double size) {
    QPainterPath path;
    // The parts of a glyph overlap, such as the plus's bars in the square from 11 to 13. They run
    // the same way round, so this rule keeps the overlap filled; the default odd-even rule would
    // leave a hole.
    path.setFillRule(Qt::WindingFill);
    const double unit = size / 24;  // glyphs are drawn on a 24-unit grid
    switch (icon) {
        case PaintedIcon::add:
            path.addRect(5 * unit, 11 * unit, 14 * unit, 2 * unit);
            path.addRect(11 * unit, 5 * unit, 2 * unit, 14 * unit);
            break;
        case PaintedIcon::grid:
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 3; ++column) {
                    // Cells start at 4, 10 and 16 and are 4 wide, leaving gaps of 2 and a margin
                    // of 4 on each side.
                    path.addRect((4 + 6 * column) * unit, (4 + 6 * row) * unit, 4 * unit, 4 * unit);
                }
            }
            break;
        case PaintedIcon::back: {
            path.addRect(7 * unit, 11 * unit, 13 * unit, 2 * unit);
            QPainterPath head;
            // The arrow head mirrors about y = 12, the middle of the shaft, and its slanted edges
            // run at 45 degrees. It overlaps the shaft's left end, so no seam shows.
            head.moveTo(4 * unit, 12 * unit);
            head.lineTo(11.4 * unit, 4.6 * unit);
            head.lineTo(12.8 * unit, 6 * unit);
            head.lineTo(6.8 * unit, 12 * unit);
            head.lineTo(12.8 * unit, 18 * unit);
            head.lineTo(11.4 * unit, 19.4 * unit);
            head.closeSubpath();
            path.addPath(head);
            break;
        }
    }
    return path;
}

void drawPaintedIcon(QPainter& painter, PaintedIcon icon, double left, double top, double size, const QColor& color) {
    // The caller gets its painter back with the transform and render hints unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(left, top);
    painter.fillPath(paintedIconPath(icon, size), color);
    painter.restore();
}

QIcon paintedIcon(PaintedIcon icon, const QColor& color, int size) {
    QIcon result;
    // One pixmap per screen scale, all with the same logical size: for 16 they are 16, 32 and 48
    // pixels wide.
    for (const int ratio : {1, 2, 3}) {
        QPixmap pixmap(size * ratio, size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap has undefined content, and the glyph covers just part of it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawPaintedIcon(painter, icon, 0, 0, size, color);
        // The painter has to finish before the pixmap is copied into the icon.
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

}  // namespace tarvona
