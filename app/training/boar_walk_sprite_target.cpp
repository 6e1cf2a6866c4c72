/*
 * Animates a sprite by cutting a sheet into four images once and stepping an index from a periodic
 * timer. Showing the widget starts the timer, and hiding or destroying it cancels it; the index
 * survives, so the walk resumes at the frame where it stopped.
 */
#include "app/training/boar_walk_sprite_target.h"

#include <QPainter>
#include <QPainterPath>

#include "app/training/target_picture.h"
#include "engine/qt_scheduler.h"

namespace tarvona {

BoarWalkSpriteTarget::BoarWalkSpriteTarget(Scheduler& scheduler, QWidget* parent)
    : TargetBoxView(naturalBoxSize(TargetKind::boarWalkSprite), {}, parent), _scheduler(scheduler) {
    const QImage sheet = assetPicture(spriteSheetSource);
    const int frameWidth = sheet.width() / 4;
    // A sheet that is empty or under four pixels wide leaves the frames null, and painting then
    // stops after the shadow.
    if (frameWidth == 0) return;
    // The division drops leftover columns: a sheet 1026 wide gives frames of 256 and its last 2
    // columns go unused.
    for (int i = 0; i < 4; ++i) _frames[std::size_t(i)] = sheet.copy(i * frameWidth, 0, frameWidth, sheet.height());
}

BoarWalkSpriteTarget::BoarWalkSpriteTarget(QWidget* parent)
    : BoarWalkSpriteTarget(QtScheduler::mainThread(), parent) {}

// The timer's callback holds this object, so it must be cancelled before the object goes.
BoarWalkSpriteTarget::~BoarWalkSpriteTarget() { stopTimer(); }

void BoarWalkSpriteTarget::showEvent(QShowEvent* event) {
    TargetBoxView::showEvent(event);
    // A second show event without a hide between them must not start another timer, whose id would
    // overwrite the first.
    if (_timer != 0) return;
    _timer = _scheduler.periodic(frameInterval, [this] {
        if (!isVisible()) return;
        _frame = (_frame + 1) % 4;
        refreshFace();
    });
}

void BoarWalkSpriteTarget::hideEvent(QHideEvent* event) {
    stopTimer();
    TargetBoxView::hideEvent(event);
}

void BoarWalkSpriteTarget::stopTimer() {
    if (_timer == 0) return;
    _scheduler.cancel(_timer);
    _timer = 0;
}

void BoarWalkSpriteTarget::paintBox(QPainter& canvas) const {
    const QSizeF box = naturalSize();
    QPainterPath shadow;
    // The shadow is inset 38 units on each side and ends 6 units above the bottom of the box.
    shadow.addRoundedRect(QRectF(38, box.height() - 6 - 18, box.width() - 76, 18), 9, 9);
    canvas.fillPath(shadow, QColor(0, 0, 0, 87));

    const QImage& frame = _frames[std::size_t(_frame)];
    if (frame.isNull()) return;
    // The frame at the box's height, centred across and clipped to the box.
    const double width = frame.width() * box.height() / frame.height();
    canvas.save();
    canvas.setClipRect(QRectF(QPointF(0, 0), box), Qt::IntersectClip);
    drawPictureSmooth(canvas, frame, QRectF((box.width() - width) / 2, 0, width, box.height()));
    canvas.restore();
}

}  // namespace tarvona
