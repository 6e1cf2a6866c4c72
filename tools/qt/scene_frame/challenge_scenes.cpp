// The challenges: the field course panning across its panorama, the steel cascade
// and the memory board, and the still pictures of their three catalogue cards.

#include <QPainter>

#include "app/challenges/challenge_model.h"
#include "app/challenges/challenge_painter.h"
#include "tools/qt/scene_frame/scene_frames.h"

namespace tarvona {

namespace {

class ChallengeSceneFrame : public SceneFrame {
public:
    ChallengeSceneFrame(ChallengeKind kind, const SceneFrameOptions& options) : _model(kind, {}, options.seed) {}

    ArenaModel& model() override { return _model; }
    std::string backdropPicture() const override { return ChallengeInfo::of(_model.kind).asset; }
    void paintBackdrop(QPainter& canvas, QSizeF size, const QImage& picture) const override {
        if (picture.isNull()) return SceneFrame::paintBackdrop(canvas, size, picture);
        ChallengeEnvironmentPainter(picture, _model).paint(canvas, size);
    }
    void paintTargets(QPainter& canvas, QSizeF size) const override { ChallengeTargetsPainter(_model).paint(canvas, size); }

private:
    ChallengeModel _model;
};

// A catalogue card's still over the kind's picture covering the card: the card
// paints a fresh model of its own, so the clock the tool runs moves nothing drawn.
class ChallengeCatalogFrame : public SceneFrame {
public:
    explicit ChallengeCatalogFrame(ChallengeKind kind) : _kind(kind) {}

    ArenaModel& model() override { return _clock; }
    std::string backdropPicture() const override { return ChallengeInfo::of(_kind).asset; }
    void paintTargets(QPainter& canvas, QSizeF size) const override { ChallengeCatalogTargets(_kind).paint(canvas, size); }

private:
    ChallengeKind _kind;
    ArenaModel _clock;
};

}  // namespace

std::unique_ptr<SceneFrame> makeChallengeFrame(ChallengeKind kind, const SceneFrameOptions& options) {
    return std::make_unique<ChallengeSceneFrame>(kind, options);
}

std::unique_ptr<SceneFrame> makeChallengeCatalogFrame(ChallengeKind kind) {
    return std::make_unique<ChallengeCatalogFrame>(kind);
}

}  // namespace tarvona
