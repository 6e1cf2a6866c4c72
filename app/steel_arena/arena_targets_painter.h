#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "app/scene/reactive_scene_definition.h"

class QPainter;

namespace tarvona {

class ArenaModel;

// The steel arena's plates and hit effects, read from the model as it is at each
// paint. Each plate rises from below its place with a small overshoot, sways with
// the model in motion mode, and once hit tips back, sinks and fades to 24 %
// opacity while its face and centre dot turn teal. Each plate has a floor shadow
// and a stem to the beam. The status lamps on the beam stay at the plates' fixed
// places: amber while a plate stands, teal once it is hit. A shot draws a ring
// growing from its point for 0.8 s, and a hit also nine sparks that fly out and
// fall. Main thread only.
class ArenaTargetsPainter {
public:
    // How long a hit effect shows.
    static constexpr double effectSeconds = 0.8;

    // Where and how one plate is drawn at the model's clock.
    struct PlatePose {
        QPointF centre;      // with the sway, the rise and the fall
        double radius = 0;
        double squash = 1;   // vertical scale of the face, at least 0.06
        double opacity = 1;  // 1 standing, down to 0.24 once fallen
        double fall = 0;     // eased fall 0..1: the face's first colour goes from steel to teal
        bool hit = false;    // the centre dot and the lamp are teal
    };

    explicit ArenaTargetsPainter(const ArenaModel& model) : _model(model) {}
    void paint(QPainter& canvas, QSizeF size) const;
    // Where paint draws at the model's present state: each plate's floor
    // shadow, each plate with its stem, each lamp and each visible effect.
    std::vector<ScenePaintedArea> paintedAreas(QSizeF size) const;
    const ArenaModel& model() const { return _model; }

    PlatePose pose(int index, QSizeF size) const;
    // The floor shadow's centre under a plate: on the floor, at the plate's
    // sway, on a whole device pixel so that every plate's shadow is one kept
    // blurred picture however the plates sway.
    static QPointF shadowCentre(const PlatePose& pose, QSizeF size, double deviceScale);
    // The status lamp of plate index on the beam, which does not sway.
    static QPointF lampCentre(int index, QSizeF size);

    // Rise and fall curves, applied strictly between 0 and 1 (0 and 1 pass unchanged).
    static double easeOutBack(double t);
    static double easeInCubic(double t);

private:
    static bool drawable(const PlatePose& pose);
    void plate(QPainter& canvas, QSizeF size, const PlatePose& pose, double deviceScale) const;
    void lamps(QPainter& canvas, QSizeF size) const;
    void effects(QPainter& canvas) const;

    const ArenaModel& _model;
};

}  // namespace tarvona
