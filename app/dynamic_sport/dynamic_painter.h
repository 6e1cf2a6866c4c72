#pragma once

#include <QImage>
#include <QPoint>
#include <QTransform>
#include <QRectF>
#include <QSizeF>
#include <array>

class QPainter;
class QPainterPath;

namespace tarvona {

class DynamicSportModel;

// The dynamic sport scene's targets layer: the pendulum gantry, the stands and
// rods (which stay when their target is gone), the cardboard silhouettes with
// their A zone and number while they stand, the hatched cover over the carried
// targets, and the rings of recent hits and misses. Reads the model as it is at
// each paint.
class DynamicTargetsPainter {
public:
    explicit DynamicTargetsPainter(const DynamicSportModel& model) : _model(model) {}
    void paint(QPainter& canvas, QSizeF size) const;

private:
    void paintGantry(QPainter& canvas, QSizeF size) const;
    void paintMount(QPainter& canvas, QSizeF size, int index) const;
    void paintSilhouette(QPainter& canvas, QSizeF size, int index) const;
    void paintMarkings(QPainter& canvas, QSizeF size, int index, const QPainterPath& outline) const;
    void paintCover(QPainter& canvas, QSizeF size) const;
    void paintEffects(QPainter& canvas) const;

    // A target's stand, drawn once for its size and height into a picture in
    // device pixels and laid down under the target every frame: the carried
    // stands only move sideways, and the legs are costly to draw anew.
    struct StandPicture {
        QImage image;
        QRectF region;     // what the picture covers, x relative to the target's centre
        QTransform scale;  // the canvas's scale to device pixels
        QPoint origin;     // the picture's top-left device pixel, before the canvas's translation
    };
    const StandPicture& standPicture(QPainter& canvas, const QRectF& target, double groundY, int index) const;

    const DynamicSportModel& _model;
    mutable std::array<StandPicture, 6> _stands;
};

}  // namespace tarvona
