/*
 * Paints the still pictures of a sport scene: the shaded photo behind it and sample targets for a
 * catalogue card. The card builds a throwaway model at each paint, brings it to the wanted moment
 * and hands it to a targets painter. Nothing but the kind is kept between paints.
 */
#include "app/sport_scenes/sport_painter.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/sport_scenes/sport_model.h"
#include "app/sport_scenes/sporting_model.h"
#include "app/sport_scenes/sporting_painter.h"
#include "app/ui/canvas_style.h"
#include "app/training/target_picture.h"

namespace tarvona {

namespace {

// Seed and time are both fixed, so repeated paints of one size show the clays in the same places.
constexpr std::uint64_t catalogClaySeed = 4;
constexpr double catalogClaySeconds = 1.8;

}  // namespace

SportEnvironmentPainter::SportEnvironmentPainter(SportKind kind)
    : _photo(loadedAssetPicture(SportInfo::of(kind).asset)) {}

void SportEnvironmentPainter::paint(QPainter& canvas, QSizeF size) const {
    if (_photo.isNull()) return;
    const QRectF scene(QPointF(0, 0), size);
    drawPictureSmooth(canvas, _photo, coveredPictureRect(_photo.size(), scene));
    // Opacity falls from 0x55 (85 of 255, a third) at the top to 0 at half height, then rises to
    // 0x40 (64, a quarter) at the bottom.
    QLinearGradient shade(scene.topLeft(), scene.bottomLeft());
    shade.setColorAt(0, argb(0x55050709));
    shade.setColorAt(0.5, argb(0x00050709));
    shade.setColorAt(1, argb(0x40050709));
    canvas.fillRect(scene, shade);
}

void CatalogTargets::paint(QPainter& canvas, QSizeF size) const {
    const Size scene{size.width(), size.height()};
    if (_kind == SportKind::sporting) {
        SportingModel model(ClaySettings{}, catalogClaySeed);
        // After this reset the run waits for its signal, so beginOnSignal has to come before the
        // clock is advanced.
        model.reset({.awaitSignal = true, .demonstration = false});
        model.beginOnSignal();
        model.advance(scene, catalogClaySeconds);
        SportingPainter(model).paint(canvas, size);
        return;
    }
    SportModel model(_kind);
    model.reset({.awaitSignal = true, .demonstration = false, .motion = false});
    SportTargetsPainter(model).paint(canvas, size);
}

}  // namespace tarvona
