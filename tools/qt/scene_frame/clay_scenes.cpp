// The clay range and sporting clays. Both throw doubles every second here, so
// that a few seconds of a run show clays in the air and the shards of hits.

#include "app/clay_range/clay_assets.h"
#include "app/clay_range/clay_model.h"
#include "app/clay_range/clay_painter.h"
#include "app/sport_scenes/sporting_model.h"
#include "app/sport_scenes/sporting_painter.h"
#include "tools/qt/scene_frame/scene_frames.h"

namespace tarvona {

namespace {

// Fields not set here keep the defaults of ClaySettings, so a change to those defaults reaches
// both scenes.
ClaySettings frameSettings() {
    ClaySettings settings;
    settings.pairs = true;
    settings.interval = 1.0;
    return settings;
}

class ClayRangeFrame : public SceneFrame {
public:
    explicit ClayRangeFrame(const SceneFrameOptions& options) : _model(frameSettings(), options.seed) {}

    ArenaModel& model() override { return _model; }
    std::vector<ScenePictureLoad> picturesToLoad() const override { return {clayLauncherLoad()}; }
    std::string backdropPicture() const override { return clayMeadowPicture; }
    // The return ends the call after the dark fill, so ClayEnvironmentPainter is built only around
    // a picture that was read.
    void paintBackdrop(QPainter& canvas, QSizeF size, const QImage& picture) const override {
        if (picture.isNull()) return SceneFrame::paintBackdrop(canvas, size, picture);
        ClayEnvironmentPainter(picture).paint(canvas, size);
    }
    // The painter is made anew for each call and works from _model, so nothing carries over
    // between frames except what the model holds.
    void paintTargets(QPainter& canvas, QSizeF size) const override {
        ClayTargetsPainter(_model, true).paint(canvas, size);
    }

private:
    ClayModel _model;
};

class SportingClaysFrame : public SceneFrame {
public:
    explicit SportingClaysFrame(const SceneFrameOptions& options) : _model(frameSettings(), options.seed) {}

    ArenaModel& model() override { return _model; }
    std::vector<ScenePictureLoad> picturesToLoad() const override { return {clayLauncherLoad()}; }
    std::string backdropPicture() const override { return "assets/images/sport-sporting-v1.png"; }
    void paintTargets(QPainter& canvas, QSizeF size) const override { SportingPainter(_model).paint(canvas, size); }

private:
    SportingModel _model;
};

}  // namespace

// Fits the launcher load, whose callback takes an image, to a ScenePictureLoad, whose callback
// takes nothing. The image is dropped here because the painters get it from ClayAssets and not
// from the frame. The inner lambda holds its own copy of done, so the callback is still there if
// the load ends after this call has returned.
ScenePictureLoad clayLauncherLoad() {
    return [](std::function<void()> done) { ClayAssets::loadLauncher([done](const QImage&) { done(); }); };
}

std::unique_ptr<SceneFrame> makeClayRangeFrame(const SceneFrameOptions& options) {
    return std::make_unique<ClayRangeFrame>(options);
}

std::unique_ptr<SceneFrame> makeSportingClaysFrame(const SceneFrameOptions& options) {
    return std::make_unique<SportingClaysFrame>(options);
}

}  // namespace tarvona
