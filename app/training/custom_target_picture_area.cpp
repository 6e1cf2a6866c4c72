/*
 * Paints the editor's picture and zones and turns the left mouse button into calls on the shared
 * editor state. Both directions of point conversion, and the painting, take their geometry from
 * pictureRect(), which is worked out anew on each call, so a click matches what is drawn even
 * after a resize. A button press is only remembered here; whether the state gets a drag or a press
 * is decided by the moves that follow and by the release.
 */
#include "app/training/custom_target_picture_area.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/l10n/translated_literals.h"
#include "app/training/target_picture.h"
#include "app/training/target_zone_painter.h"
#include "app/ui/app_theme.h"

namespace tarvona {

namespace {

constexpr QRgb ground = 0xFF0C1215;
constexpr int textPixels = 16;

}  // namespace

CustomTargetPictureArea::CustomTargetPictureArea(CustomTargetEditorState& state, QWidget* parent)
    : QWidget(parent), _state(state) {
    setObjectName("zone-editor-picture");
    setCursor(Qt::CrossCursor);
    setMinimumSize(200, 150);
}

void CustomTargetPictureArea::setPicture(const QImage& picture) {
    _picture = picture;
    update();
}

QRectF CustomTargetPictureArea::pictureRect() const {
    const TargetAlphaMask* mask = _state.mask;
    // The size comes from the mask, not from _picture. The empty rectangle is the "not ready" sign
    // that painting and mousePressEvent() test.
    if (!mask || mask->width() <= 0 || mask->height() <= 0) return {};
    return fittedPictureRect(QSizeF(mask->width(), mask->height()), QRectF(rect()));
}

QPointF CustomTargetPictureArea::widgetPoint(Point p) const {
    const QRectF box = pictureRect();
    return {box.left() + p.x * box.width(), box.top() + p.y * box.height()};
}

// Divides by the size of the box, so it needs a picture rectangle that is not empty;
// mousePressEvent() checks this before a gesture begins. The clamp keeps a drag that leaves the
// picture on its edge: with a box from x = 100 and 400 wide, x = 300 gives 0.5 and x = 50 gives
// -0.125, which becomes 0.
Point CustomTargetPictureArea::picturePoint(QPointF at) const {
    const QRectF box = pictureRect();
    return {std::clamp((at.x() - box.left()) / box.width(), 0.0, 1.0),
            std::clamp((at.y() - box.top()) / box.height(), 0.0, 1.0)};
}

void CustomTargetPictureArea::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    canvas.fillRect(rect(), QColor::fromRgba(ground));
    const QRectF box = pictureRect();
    if (box.isEmpty()) {
        const QString text = _state.message ? QString::fromStdString(*_state.message)
                                            : QString::fromUtf8("Wczytywanie obrazu…");
        canvas.setFont(app_theme::pixelFont(textPixels));
        canvas.setPen(QColor::fromRgba(app_theme::onSurfaceMuted));
        canvas.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                        localizedLiteral(this, text));
        return;
    }
    if (!_picture.isNull()) drawPictureSmooth(canvas, _picture, box);
    TargetZonePainter zones;
    zones.zones = _state.zones;
    zones.selectedIndex = _state.selectedZone;
    zones.dragZone = _state.provisionalZone();
    zones.polygonPoints = _state.polygonPoints;
    // The zone painter gets only a size, so the origin moves to the corner of the box. The picture
    // is drawn before this because its box is in widget coordinates.
    canvas.translate(box.topLeft());
    zones.paint(canvas, box.size());
}

void CustomTargetPictureArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pictureRect().isEmpty()) return;
    _pressedAt = event->position();
    _dragging = false;
}

void CustomTargetPictureArea::mouseMoveEvent(QMouseEvent* event) {
    if (!_pressedAt) return;
    if (!_dragging) {
        if ((event->position() - *_pressedAt).manhattanLength() < QApplication::startDragDistance()) return;
        _dragging = true;
        // Starts at the point pressed, not at the pointer, so the way covered before the threshold
        // belongs to the drag.
        _state.startDrag(picturePoint(*_pressedAt));
    }
    _state.updateDrag(picturePoint(event->position()));
    update();
    Q_EMIT changed();
}

void CustomTargetPictureArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !_pressedAt) return;
    if (_dragging) {
        _state.endDrag();
    } else {
        _state.press(picturePoint(*_pressedAt));
    }
    _pressedAt.reset();
    _dragging = false;
    update();
    Q_EMIT changed();
}

}  // namespace tarvona
