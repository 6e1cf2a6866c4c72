/*
 * Draws the comparison board in two layers: a cached pixmap with patches and labels, and above it
 * the discs, drawn anew each time at the current progress. The setters only store a value and ask
 * for a repaint; still() notices by its key when the cached layer no longer fits. paint() does the
 * whole drawing on whichever painter it is given, and paintEvent() merely calls it for the widget
 * itself.
 */
#include "app/calibration/comparison_board_canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/calibration/core/detector_comparison_geometry.h"

namespace tarvona {

namespace comparison = detector_comparison;

namespace {

constexpr QRgb discFill = 0xFFB0B8B8;
constexpr QRgb discOutline = 0xFF202828;
constexpr double discOutlineWidth = 2;

}  // namespace

ComparisonBoardCanvas::ComparisonBoardCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName("ComparisonBoardCanvas");
    setAttribute(Qt::WA_TranslucentBackground);
}

void ComparisonBoardCanvas::setProgress(double progress) {
    if (progress == _progress) return;
    _progress = progress;
    update();
}

void ComparisonBoardCanvas::setEnglish(bool english) {
    if (english == _english) return;
    _english = english;
    update();
}

// The key joins everything the cache is checked against: 600 x 400 at ratio 2 in English gives
// "600x400@2|1". The returned reference is to the member pixmap, so a later call with another key
// changes what it refers to.
const QPixmap& ComparisonBoardCanvas::still(QSizeF size, double ratio) {
    const QString key = QStringLiteral("%1x%2@%3|%4").arg(size.width()).arg(size.height()).arg(ratio).arg(_english);
    if (key == _stillKey && !_still.isNull()) return _still;
    _stillKey = key;
    // Rounded up so that no edge is cut off at a fractional ratio: 101 x 51 at 1.5 needs 151.5 x
    // 76.5 and gets 152 x 77 device pixels. With the ratio set on the pixmap, the drawing below
    // can use logical coordinates.
    _still = QPixmap(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))));
    _still.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, and the gaps between the patches are never painted.
    _still.fill(Qt::transparent);
    QPainter painter(&_still);
    QFont labelFont(font());
    labelFont.setPixelSize(comparison::labelPixels);
    painter.setFont(labelFont);
    const QFontMetricsF metrics(labelFont);
    const comparison::Size area{size.width(), size.height()};
    const auto& patches = comparison::comparisonPatches();
    for (int i = 0; i < int(patches.size()); ++i) {
        const auto patch = comparison::comparisonPatch(i, area);
        painter.fillRect(QRectF(patch.left, patch.top, patch.width, patch.height), QColor::fromRgba(patches[i].colour));
        const QString label = QString::fromUtf8(_english ? patches[i].english : patches[i].polish);
        // Measured with the same font as the painter's, so the black box behind the label fits its
        // text in either language.
        const QRectF text(patch.left + comparison::labelInset, patch.top + comparison::labelInset,
                          metrics.horizontalAdvance(label), metrics.height());
        painter.fillRect(text, Qt::black);
        painter.setPen(Qt::white);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label);
    }
    return _still;
}

void ComparisonBoardCanvas::paint(QPainter& painter, QSizeF size) {
    // The ratio comes from the painter's device, not from this widget, so the cached layer suits
    // the target actually drawn on.
    painter.drawPixmap(QPointF(0, 0), still(size, painter.device()->devicePixelRatioF()));
    // The painter belongs to the caller, so its pen, brush and render hints are put back at the
    // end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(discOutline), discOutlineWidth));
    painter.setBrush(QColor::fromRgba(discFill));
    for (int i = 0; i < int(comparison::comparisonPatches().size()); ++i) {
        const auto centre = comparison::comparisonDisc(i, {size.width(), size.height()}, _progress);
        // The outline is centred on the edge, so a disc reaches half the pen width, 1 pixel,
        // beyond discRadius.
        painter.drawEllipse(QPointF(centre.x, centre.y), comparison::discRadius, comparison::discRadius);
    }
    painter.restore();
}

void ComparisonBoardCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, size());
}

}  // namespace tarvona
