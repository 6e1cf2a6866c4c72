/*
 * Paints the sporting clays' targets layer in a fixed order, back to front: machines, rabbit
 * shadows, the clays themselves, then ripples over everything. The clays are handed to
 * ClayTargetsPainter, so this code adds just what surrounds them. Each paint reads the model
 * afresh, the shadows by its elapsed time and the ripples by its clock.
 */
#include "app/sport_scenes/sporting_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/clay_range/clay_assets.h"
#include "app/clay_range/clay_painter.h"
#include "app/sport_scenes/sporting_model.h"
#include "app/ui/canvas_blur.h"
#include "app/training/target_picture.h"

namespace tarvona {

namespace {

constexpr double machineXs[] = {0.08, 0.5, 0.92};
constexpr int rippleCount = 22;

}  // namespace

void SportingPainter::paint(QPainter& canvas, QSizeF size) const {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    machines(canvas, size);
    rabbitShadows(canvas, size);
    ClayTargetsPainter(_model, false).paint(canvas, size);
    ripples(canvas, size);
    canvas.restore();
}

void SportingPainter::machines(QPainter& canvas, QSizeF size) const {
    const QImage image = ClayAssets::launcherImage();
    if (image.isNull()) return;
    const double m = std::min(size.width(), size.height());
    // A shorter side of 1000 px gives a box of 126 by 90.
    const QSizeF boxSize(1.4 * 0.09 * m, 0.09 * m);
    for (const double x : machineXs) {
        const QRectF box(QPointF(x * size.width(), 0.8 * size.height()) - QPointF(boxSize.width() / 2, boxSize.height() / 2),
                         boxSize);
        QPainterPath shadow;
        shadow.addEllipse(QPointF(box.center().x(), box.bottom()), box.width() / 2, 4);
        drawBlurredPath(canvas, shadow, QColor(0, 0, 0, 0x60), 4);
        const QRectF fitted = fittedPictureRect(image.size(), box);
        if (x > 0.8) {
            // The right machine faces the others: mirrored about its box's centre.
            canvas.save();
            // Together with the scale this maps x to 2c - x: with the centre c at 920, 900 lands
            // on 940.
            canvas.translate(2 * fitted.center().x(), 0);
            canvas.scale(-1, 1);
            drawPictureSmooth(canvas, image, fitted);
            canvas.restore();
        } else {
            drawPictureSmooth(canvas, image, fitted);
        }
    }
}

void SportingPainter::rabbitShadows(QPainter& canvas, QSizeF size) const {
    const Size scene{size.width(), size.height()};
    const double e = _model.elapsed();
    for (const auto& clay : _model.clays) {
        const auto* sporting = dynamic_cast<const SportingClay*>(clay.get());
        if (!sporting || sporting->flight != SportingFlight::rabbit || !sporting->active(e)) continue;
        const Point p = sporting->position(scene, e);
        const double r = sporting->radius(scene, e, _model.clayScale());
        QPainterPath shadow;
        // The position is a fraction of the scene but the radius is in pixels, so r is added after
        // scaling; the shadow sits at the clay's lower edge.
        shadow.addEllipse(QPointF(p.x * size.width(), p.y * size.height() + r), r, 0.15 * r);
        drawBlurredPath(canvas, shadow, QColor(0, 0, 0, 0x45), 3);
    }
}

void SportingPainter::ripples(QPainter& canvas, QSizeF size) const {
    const QPen pen(QColor::fromRgba(0x24C4E4E5), 0.7);
    for (int i = 0; i < rippleCount; ++i) {
        // The remainder keeps x from 0.12 to under 0.87 of the width: i = 20 gives 0.78, wraps to
        // 0.03 and starts at 0.15.
        const double x = (std::fmod(0.039 * i, 0.75) + 0.12) * size.width();
        const double y = (0.6 + 0.021 * (i % 4)) * size.height();
        // Between 10 and 26 px; adding i puts neighbouring ripples out of step.
        const double length = 18 + 8 * std::sin(0.5 * _model.clock + i);
        canvas.setPen(pen);
        canvas.drawLine(QPointF(x, y), QPointF(x + length, y));
    }
}

}  // namespace tarvona
