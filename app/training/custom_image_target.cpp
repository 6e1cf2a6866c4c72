/*
 * Shows a picture chosen by path inside a target box. The constructor trims the path, sizes the
 * box and asks the picture cache for the image; show() receives the answer, records whether it is
 * usable and refreshes the face; paintBox() then draws according to that recorded state. A null
 * picture leads to a broken-picture icon.
 */
#include "app/training/custom_image_target.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/canvas_style.h"
#include "engine/core/text_units.h"
#include "app/training/target_picture.h"
#include "app/training/target_picture_cache.h"

namespace tarvona {

namespace {

// A missing path and a blank one both become empty text, so the callers need only one test.
std::string trimmed(const std::optional<std::string>& path) { return path ? trimmedText(*path) : std::string(); }

// A picture frame torn in two, 48 x 48, centred on the point.
void paintBrokenPictureIcon(QPainter& canvas, QPointF centre) {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    // Moves the origin so that (24, 24), the middle of the 48-unit drawing, falls on centre.
    canvas.translate(centre - QPointF(24, 24));
    const QColor amber = argb(accentAmber);

    // The frame is torn in two along a zigzag; the upper piece keeps the sun.
    const double tearX[] = {6, 10, 18, 26, 34, 42};
    const double tearY[] = {24, 20, 28, 20, 28, 20};
    QPainterPath upper;
    upper.moveTo(6, 6);
    upper.lineTo(42, 6);
    // Runs right to left, because the outline arrives from the top right corner; the lower piece
    // follows the same zigzag left to right.
    for (int i = 5; i >= 0; --i) upper.lineTo(tearX[i], tearY[i]);
    upper.closeSubpath();
    QPainterPath lower;
    lower.moveTo(6, 42);
    // The 9 units added leave the gap of the tear: at x = 18 the upper edge is at 28 and the lower
    // one at 37.
    for (int i = 0; i < 6; ++i) lower.lineTo(tearX[i], tearY[i] + 9);
    lower.lineTo(42, 42);
    lower.closeSubpath();

    const QPen edge(amber, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    canvas.strokePath(upper, edge);
    canvas.strokePath(lower, edge);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(amber);
    canvas.drawEllipse(QPointF(15, 13), 2.8, 2.8);
    canvas.restore();
}

}  // namespace

// The path is trimmed here as well as in the body, since the base class needs the box size before
// the body runs. Without a path the box is 220 x 220 and nothing is requested.
CustomImageTarget::CustomImageTarget(const std::optional<std::string>& imagePath, QWidget* parent)
    : TargetBoxView(trimmed(imagePath).empty() ? QSizeF(220, 220) : naturalBoxSize(TargetKind::customImage), {},
                    parent) {
    const std::string path = trimmed(imagePath);
    if (path.empty()) return;
    // Set before the request, so that it cannot overwrite the state set by show() should the
    // answer come during the call.
    _content = Content::loading;
    TargetPictureCache::instance().request(path, this, [this](const QImage& picture) { show(picture); });
}

void CustomImageTarget::show(const QImage& picture) {
    _picture = picture;
    _content = picture.isNull() ? Content::brokenPicture : Content::picture;
    refreshFace();
}

void CustomImageTarget::paintBox(QPainter& canvas) const {
    // Drawing uses the natural size of the box as its coordinates.
    const QRectF box(QPointF(0, 0), naturalSize());
    switch (_content) {
        case Content::empty:
        case Content::loading: break;
        case Content::picture: drawPictureSmooth(canvas, _picture, fittedPictureRect(_picture.size(), box)); break;
        case Content::brokenPicture: paintBrokenPictureIcon(canvas, box.center()); break;
    }
}

}  // namespace tarvona
