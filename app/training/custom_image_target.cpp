#include "app/training/custom_image_target.h"

#include <QPainter>
#include <QPainterPath>

#include "app/training/canvas_style.h"
#include "app/training/target_picture.h"

namespace tarvona {

namespace {

std::string trimmed(const std::optional<std::string>& path) {
    if (!path) return {};
    return QString::fromStdString(*path).trimmed().toStdString();
}

// A picture frame torn in two along a jagged line, 48 x 48, centred on the point.
void paintBrokenPictureIcon(QPainter& canvas, QPointF centre) {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.translate(centre - QPointF(24, 24));
    const QColor amber = argb(accentAmber);

    // The tear runs from the upper right to the lower left; each half keeps its
    // own side of the frame, picture and all.
    const QPolygonF tear{{46, 10}, {36, 20}, {28, 14}, {20, 24}, {12, 18}, {2, 30}};
    QPainterPath upper;
    upper.moveTo(6, 6);
    upper.lineTo(42, 6);
    upper.lineTo(42, 14);
    for (int i = 1; i < tear.size() - 1; ++i) upper.lineTo(tear[i] + QPointF(0, -2));
    upper.lineTo(6, 26);
    upper.closeSubpath();
    QPainterPath lower;
    lower.moveTo(42, 42);
    lower.lineTo(6, 42);
    lower.lineTo(6, 34);
    for (int i = tear.size() - 2; i > 0; --i) lower.lineTo(tear[i] + QPointF(0, 4));
    lower.lineTo(42, 18);
    lower.closeSubpath();

    const QPen edge(amber, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    canvas.strokePath(upper, edge);
    canvas.strokePath(lower, edge);
    // A sun in the upper half and a hill in the lower one.
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(amber);
    canvas.drawEllipse(QPointF(15, 14), 3.2, 3.2);
    QPainterPath hill;
    hill.moveTo(10, 39);
    hill.lineTo(20, 30);
    hill.lineTo(27, 35);
    hill.lineTo(32, 31);
    hill.lineTo(39, 39);
    hill.closeSubpath();
    canvas.fillPath(hill, amber);
    canvas.restore();
}

}  // namespace

CustomImageTarget::CustomImageTarget(const std::optional<std::string>& imagePath, QWidget* parent)
    : TargetBoxView(trimmed(imagePath).empty() ? QSizeF(220, 220) : naturalBoxSize(TargetKind::customImage), {},
                    parent) {
    const std::string path = trimmed(imagePath);
    if (path.empty()) return;
    _picture = readTargetPicture(path);
    _content = _picture.isNull() ? Content::brokenPicture : Content::picture;
}

void CustomImageTarget::paintBox(QPainter& canvas) const {
    const QRectF box(QPointF(0, 0), naturalSize());
    switch (_content) {
        case Content::empty: break;
        case Content::picture: drawPictureSmooth(canvas, _picture, fittedPictureRect(_picture.size(), box)); break;
        case Content::brokenPicture: paintBrokenPictureIcon(canvas, box.center()); break;
    }
}

}  // namespace tarvona
