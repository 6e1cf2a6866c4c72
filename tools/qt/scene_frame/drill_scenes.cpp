// The three animated drills on their backdrops, and the still pictures of their
// catalogue cards. The command drill runs without its voice, as no host plays
// the recordings here: each round's command shows at once.

#include <QPainter>

#include "app/animated_drills/drill_model.h"
#include "app/animated_drills/drill_painter.h"
#include "tools/qt/scene_frame/scene_frames.h"

namespace tarvona {

namespace {

class DrillSceneFrame : public SceneFrame {
public:
    DrillSceneFrame(DrillKind kind, const SceneFrameOptions& options)
        : _model(kind, DrillSettings{.voice = false}, nullptr, options.seed) {}

    ArenaModel& model() override { return _model; }
    std::string backdropPicture() const override { return drillBackdropPicture(_model.kind); }
    void paintBackdrop(QPainter& canvas, QSizeF size, const QImage& picture) const override {
        if (picture.isNull()) SceneFrame::paintBackdrop(canvas, size, picture);
        DrillEnvironmentPainter(_model, picture).paint(canvas, size);
    }
    void paintTargets(QPainter& canvas, QSizeF size) const override { DrillTargetsPainter(_model).paint(canvas, size); }

private:
    DrillModel _model;
};

// The card paints a fresh model of its own, so the clock the tool runs moves
// nothing that is drawn.
class DrillPreviewFrame : public SceneFrame {
public:
    explicit DrillPreviewFrame(DrillKind kind) : _kind(kind) {}

    ArenaModel& model() override { return _clock; }
    std::string backdropPicture() const override { return drillBackdropPicture(_kind); }
    void paintTargets(QPainter& canvas, QSizeF size) const override { DrillPreview(_kind).paint(canvas, size); }

private:
    DrillKind _kind;
    ArenaModel _clock;
};

}  // namespace

std::unique_ptr<SceneFrame> makeDrillFrame(DrillKind kind, const SceneFrameOptions& options) {
    return std::make_unique<DrillSceneFrame>(kind, options);
}

std::unique_ptr<SceneFrame> makeDrillPreviewFrame(DrillKind kind) { return std::make_unique<DrillPreviewFrame>(kind); }

}  // namespace tarvona
