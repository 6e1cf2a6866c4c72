// The QIT-99 board of the qualification course on its stand, centred on the
// range picture, with a fixed group of holes: most in the zone, two outside it,
// and one on the board's edge that the board cuts off.

#include <QPainter>

#include "app/qualification/qualification_painter.h"
#include "app/scene/arena_model.h"
#include "tools/qt/scene_frame/scene_frames.h"

namespace tarvona {

namespace {

std::vector<ArenaShot> sampleHoles() {
    const Point holes[] = {{0.50, 0.12}, {0.47, 0.42}, {0.53, 0.46}, {0.49, 0.52}, {0.58, 0.55},
                           {0.42, 0.61}, {0.66, 0.72}, {0.18, 0.36}, {0.83, 0.88}, {1.0, 0.30}};
    std::vector<ArenaShot> shots;
    for (const Point p : holes) {
        shots.push_back({.x = p.x, .y = p.y, .number = static_cast<int>(shots.size()) + 1});
    }
    return shots;
}

// The board is drawn from a fixed list of shots; the model only keeps the tool's clock.
class QualificationFrame : public SceneFrame {
public:
    ArenaModel& model() override { return _clock; }
    std::string backdropPicture() const override { return "assets/images/fbi-qualification-range-v1.png"; }
    void paintTargets(QPainter& canvas, QSizeF size) const override {
        QualificationTargetPainter(std::nullopt, sampleHoles(), true).paint(canvas, size);
    }

private:
    ArenaModel _clock;
};

}  // namespace

std::unique_ptr<SceneFrame> makeQualificationBoardFrame(const SceneFrameOptions&) {
    return std::make_unique<QualificationFrame>();
}

}  // namespace tarvona
