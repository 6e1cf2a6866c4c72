#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <utility>

class QPainter;

namespace tarvona {

class ClayModel;
class FlyingClay;

// The clay range's backdrop: the meadow picture covering the scene, tinted a
// little darker at the top and the bottom.
class ClayEnvironmentPainter {
public:
    explicit ClayEnvironmentPainter(QImage meadow) : _meadow(std::move(meadow)) {}
    void paint(QPainter& canvas, QSizeF size) const;
    const QImage& image() const { return _meadow; }

private:
    QImage _meadow;
};

// The clay range's targets layer: the machine (with its recoil at each launch),
// the flying clays, the shards of hit clays, and a strip of swaying grass in
// front of them. Reads the model as it is at each paint.
class ClayTargetsPainter {
public:
    ClayTargetsPainter(const ClayModel& model, bool showLauncher) : _model(model), _showLauncher(showLauncher) {}
    void paint(QPainter& canvas, QSizeF size) const;

    // One clay: an orange disc seen at an angle, with its rings and a highlight.
    static void disc(QPainter& canvas, QPointF centre, double radius, double tilt, double aspectRatio = 0.42);
    // The machine at clayLauncherRect, pushed down by recoil (0..1); nothing
    // while its picture is not loaded.
    static void machine(QPainter& canvas, QSizeF size, double recoil);

private:
    void shards(QPainter& canvas, QSizeF size, const FlyingClay& clay, double sinceHit) const;
    void grass(QPainter& canvas, QSizeF size) const;

    const ClayModel& _model;
    bool _showLauncher;
};

// The clay range's catalogue picture: two clays in the air.
struct ClayPreviewPainter {
    static void paint(QPainter& canvas, QSizeF size);
};

}  // namespace tarvona
