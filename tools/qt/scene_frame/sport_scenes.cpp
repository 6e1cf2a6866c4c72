// The sport scenes on their photos: the Texas star, poppers with pendulums, the
// mechanical range and the duel, and the still pictures of the five catalogue cards.

#include <QPainter>

#include "app/clay_range/clay_painter.h"
#include "app/sport_scenes/sport_model.h"
#include "app/sport_scenes/sport_painter.h"
#include "tools/qt/scene_frame/scene_frames.h"

namespace tarvona {

namespace {

// Covers the scene with the photo, or leaves the tool's dark fill while it is missing.
void paintSportBackdrop(const SceneFrame& frame, QPainter& canvas, QSizeF size, const QImage& photo) {
    if (photo.isNull()) return frame.SceneFrame::paintBackdrop(canvas, size, photo);
    SportEnvironmentPainter(photo).paint(canvas, size);
}

class SportSceneFrame : public SceneFrame {
public:
    SportSceneFrame(SportKind kind, const SceneFrameOptions& options) : _model(kind, {.seed = options.seed}) {}

    ArenaModel& model() override { return _model; }
    std::string backdropPicture() const override { return SportInfo::of(_model.kind).asset; }
    void paintBackdrop(QPainter& canvas, QSizeF size, const QImage& picture) const override {
        paintSportBackdrop(*this, canvas, size, picture);
    }
    void paintTargets(QPainter& canvas, QSizeF size) const override { SportTargetsPainter(_model).paint(canvas, size); }

private:
    SportModel _model;
};

// A catalogue card's still: the card paints a fresh model of its own, so the
// clock the tool runs moves nothing that is drawn.
class SportCatalogFrame : public SceneFrame {
public:
    explicit SportCatalogFrame(SportKind kind) : _kind(kind) {}

    ArenaModel& model() override { return _clock; }
    std::vector<ScenePictureLoad> picturesToLoad() const override {
        if (_kind == SportKind::sporting) return {clayLauncherLoad()};
        return {};
    }
    std::string backdropPicture() const override { return SportInfo::of(_kind).asset; }
    void paintBackdrop(QPainter& canvas, QSizeF size, const QImage& picture) const override {
        paintSportBackdrop(*this, canvas, size, picture);
    }
    void paintTargets(QPainter& canvas, QSizeF size) const override { CatalogTargets(_kind).paint(canvas, size); }

private:
    SportKind _kind;
    ArenaModel _clock;
};

}  // namespace

std::unique_ptr<SceneFrame> makeSportFrame(SportKind kind, const SceneFrameOptions& options) {
    return std::make_unique<SportSceneFrame>(kind, options);
}

std::unique_ptr<SceneFrame> makeSportCatalogFrame(SportKind kind) { return std::make_unique<SportCatalogFrame>(kind); }

}  // namespace tarvona
