// The steel arena: six steel plates under lamps in an indoor range.

#include "app/scene/arena_model.h"
#include "app/steel_arena/arena_environment_painter.h"
#include "app/steel_arena/arena_targets_painter.h"
#include "tools/qt/scene_frame/scene_frames.h"

namespace tarvona {

namespace {

class SteelArenaFrame : public SceneFrame {
public:
    ArenaModel& model() override { return _model; }
    // The empty name says that there is no picture to read; the backdrop below is drawn entirely
    // by code.
    std::string backdropPicture() const override { return {}; }
    // The picture is ignored, and the base class's dark fill is not used either, so
    // ArenaEnvironmentPainter has to cover the whole scene.
    void paintBackdrop(QPainter& canvas, QSizeF size, const QImage&) const override {
        ArenaEnvironmentPainter::paintBackdrop(canvas, size);
    }
    void paintTargets(QPainter& canvas, QSizeF size) const override { ArenaTargetsPainter(_model).paint(canvas, size); }

private:
    ArenaModel _model;
};

}  // namespace

// The options are not used: the model keeps its default state whatever seed is given.
std::unique_ptr<SceneFrame> makeSteelArenaFrame(const SceneFrameOptions&) {
    return std::make_unique<SteelArenaFrame>();
}

}  // namespace tarvona
