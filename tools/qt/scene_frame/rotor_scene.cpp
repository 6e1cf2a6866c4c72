// The rotor challenge on its outdoor range.

#include <QPainter>

#include "app/rotor_challenge/rotor_model.h"
#include "app/rotor_challenge/rotor_painter.h"
#include "tools/qt/scene_frame/scene_frames.h"

namespace tarvona {

namespace {

class RotorFrame : public SceneFrame {
public:
    ArenaModel& model() override { return _model; }
    std::string backdropPicture() const override { return rotorBackdropPicture; }
    // There is no return after the fill: with a null picture the dark fill goes down first and
    // RotorEnvironmentPainter still runs over it, so it has to accept a null picture.
    void paintBackdrop(QPainter& canvas, QSizeF size, const QImage& picture) const override {
        if (picture.isNull()) SceneFrame::paintBackdrop(canvas, size, picture);
        RotorEnvironmentPainter(_model, picture).paint(canvas, size);
    }
    void paintTargets(QPainter& canvas, QSizeF size) const override { RotorTargetsPainter(_model).paint(canvas, size); }

private:
    RotorModel _model;
};

}  // namespace

// The options are not passed on: RotorModel is built with its defaults, so the seed does not
// change this scene.
std::unique_ptr<SceneFrame> makeRotorFrame(const SceneFrameOptions&) { return std::make_unique<RotorFrame>(); }

}  // namespace tarvona
