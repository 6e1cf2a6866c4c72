// The precision lab and the dynamic sport scene on the indoor range photograph.
// The precision lab opens here in its exposure mode (--static: the fixed target);
// the dynamic sport scene in motion (--static: all targets facing front).

#include <QPainter>

#include "app/dynamic_sport/dynamic_model.h"
#include "app/dynamic_sport/dynamic_painter.h"
#include "app/precision_lab/precision_model.h"
#include "app/precision_lab/precision_painter.h"
#include "app/training/photo_range.h"
#include "tools/qt/scene_frame/scene_frames.h"

namespace tarvona {

namespace {

// Both scenes stand on the photograph, which paints nothing until it is decoded,
// so the screen's background shows through until then.
class PhotoRangeFrame : public SceneFrame {
public:
    std::vector<ScenePictureLoad> picturesToLoad() const override {
        return {[](std::function<void()> done) { IndoorRange::load([done](const QImage&) { done(); }); }};
    }
    std::string backdropPicture() const override { return IndoorRange::picture; }
    void paintBackdrop(QPainter& canvas, QSizeF size, const QImage& picture) const override {
        SceneFrame::paintBackdrop(canvas, size, QImage());
        if (!picture.isNull()) IndoorRangePainter().paint(canvas, size);
    }
};

class PrecisionLabFrame : public PhotoRangeFrame {
public:
    PrecisionLabFrame() { _model.motion = true; }

    ArenaModel& model() override { return _model; }
    void paintTargets(QPainter& canvas, QSizeF size) const override {
        PrecisionTargetPainter(_model).paint(canvas, size);
    }

private:
    PrecisionModel _model;
};

class DynamicSportFrame : public PhotoRangeFrame {
public:
    ArenaModel& model() override { return _model; }
    void paintTargets(QPainter& canvas, QSizeF size) const override {
        DynamicTargetsPainter(_model).paint(canvas, size);
    }

private:
    DynamicSportModel _model;
};

}  // namespace

std::unique_ptr<SceneFrame> makePrecisionLabFrame(const SceneFrameOptions&) {
    return std::make_unique<PrecisionLabFrame>();
}

std::unique_ptr<SceneFrame> makeDynamicSportFrame(const SceneFrameOptions&) {
    return std::make_unique<DynamicSportFrame>();
}

}  // namespace tarvona
