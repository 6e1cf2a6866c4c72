// The laser-hit road: a spot the host detected is vetted (calibration, camera
// controls, picture mapping, scene light, refractory gap), reported to a running
// diagnostics recording and handed to one destination: the calibration's hit
// test, an open scene, or the home's projection stage.
#include <QPointF>

#include "app/calibration/calibration_runtime.h"
#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_hardware_controller.h"
#include "app/calibration/channel_text.h"
#include "app/calibration/core/scene_light_guard.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/ui/dialog_overlay.h"
#include "app/main/projection_stage.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home.h"
#include "app/scene/scene_laser_slot.h"
#include "app/training/timer_start.h"
#include "engine/core/checked_convert.h"
#include "engine/json_channel_value.h"

namespace tarvona {

namespace {

// Spots flagged as found by the automatic model use this fixed gap in place of the debounce from
// the settings.
constexpr double automaticGapMs = 60;
// Height, in widget pixels, of the strip at the bottom of the stage where a hit does not count as
// a shot.
constexpr int controlBarMargin = 110;

ChannelValue hostValue(const ChannelValue& map, const char* key) {
    const ChannelValue* value = map.find(key);
    return value ? *value : ChannelValue{};
}

// Clears the scene's timestamp however its handler ends.
struct SceneTimestampScope {
    explicit SceneTimestampScope(std::optional<double> timestamp) { activeSceneLaserTimestamp() = timestamp; }
    ~SceneTimestampScope() { activeSceneLaserTimestamp().reset(); }
    SceneTimestampScope(const SceneTimestampScope&) = delete;
    SceneTimestampScope& operator=(const SceneTimestampScope&) = delete;
};

}  // namespace

SceneLightGuard& TrainerHome::sceneLightGuard() const {
    return _sceneLightGuard ? *_sceneLightGuard : SceneLightGuard::instance();
}

// True only when no dialog is open and the home's screen is the top route or lies inside it, so a
// hit cannot shoot at a stage covered by something else.
bool TrainerHome::_homeIsTopmost() const {
    auto* screen = qobject_cast<QWidget*>(parent());
    TarvonaSystemApp* root = TarvonaSystemApp::of(screen);
    if (!root || !screen || root->dialogs()->count() != 0) return false;
    // The home may lie inside the first screen (under the start-up film's place).
    QWidget* top = root->routes()->top();
    return top == screen || (top && top->isAncestorOf(screen));
}

// Passes a spot through the gates in a fixed order and returns at the first that refuses it. The
// early gates leave no trace; from the light guard on, refusals can be recorded and shown.
void TrainerHome::_handleLaserHit(const ChannelValue& arguments) {
    if (!_mounted || !arguments.isMap()) return;
    CameraCalibration& calibration = CameraCalibration::instance();
    if (calibration.calibrating() || calibration.invalidated()) return;
    if (CameraHardwareController::instance().busy() || _laserTuningOverlay) return;
    const auto x = finiteNumber(arguments, "x");
    const auto y = finiteNumber(arguments, "y");
    if (!x || !y) return;

    const auto red = finiteInteger(arguments, "r");
    const auto green = finiteInteger(arguments, "g");
    const auto blue = finiteInteger(arguments, "b");
    auto sample = std::make_shared<LaserColorSample>();
    sample->r = red.value_or(0);
    sample->g = green.value_or(0);
    sample->b = blue.value_or(0);
    sample->timestamp = finiteNumber(arguments, "timestamp").value_or(0);
    // Published before the spot is mapped, so a spot that falls outside the picture still updates
    // the last sample.
    LaserDetectionRuntime::instance().setLastSample(std::move(sample));

    const NormalisedPoint camera{*x, *y};
    const std::optional<NormalisedPoint> picture = CalibrationRuntime::mapCameraPointToScene(camera);
    if (!picture) return;
    // A missing flag counts as not automatic, which selects the debounce from the settings and
    // withholds the scene timestamp further down.
    const bool automatic = arguments.find("automaticModel") && arguments.find("automaticModel")->asBool() == true;

    const LaserDetectionSettings& settings = *LaserDetectionRuntime::instance().settings();
    SceneLightGuard& guard = sceneLightGuard();
    // The guard receives the colour channels as optional values, so it can tell a missing channel
    // from a zero one; the sample above has zeros filled in.
    const bool allowed = guard.allows(picture->x, picture->y, automatic, SpotColour{red, green, blue},
                                      clampRound<int>(settings.sceneRedPixelLimit));
    const bool accepted =
        _refractoryGate.accept(allowed, guard.now(), automatic ? automaticGapMs : settings.debounceMs);

    // Recorded before the refusals below return, so the recording holds refused spots too. The
    // reason is empty for an accepted spot, "debounce" for one the gap refused, and otherwise the
    // guard's own.
    if (calibration.diagnosticsRecording()) {
        const Json& statistics = guard.lastStatistics();
        const std::string reason = allowed ? (accepted ? "" : "debounce") : guard.lastReason();
        CameraCalibration::platformChannel().invokeMethod(
            "recordDetectionDecision",
            ChannelValue::map({{"cameraX", *x},
                               {"cameraY", *y},
                               {"screenX", picture->x},
                               {"screenY", picture->y},
                               {"timestamp", hostValue(arguments, "timestamp")},
                               {"area", hostValue(arguments, "area")},
                               {"r", hostValue(arguments, "r")},
                               {"g", hostValue(arguments, "g")},
                               {"b", hostValue(arguments, "b")},
                               {"sceneAllows", allowed},
                               {"sceneReference", statistics.empty() ? ChannelValue(ChannelValue::Map{})
                                                                     : channelValueFromJson(statistics)},
                               {"accepted", accepted},
                               {"reason", reason}}));
    }
    // Only a refusal by the light guard is kept as the last rejection; one caused by the gap
    // passes silently.
    if (!allowed) {
        calibration.setLastRejection(QString::fromStdString(guard.lastReason()));
        return;
    }
    if (!accepted || calibration.comparisonBoardOpen()) return;
    // The hit test gets the raw camera point, not the mapped one, and a hit it takes goes no
    // further.
    if (calibration.acceptTestHit(camera)) return;

    // An open scene comes before the home's stage. The handler is held by value, so it stays alive
    // during the call even if the scene replaces or clears the active one.
    if (const SceneLaserHandler handler = activeSceneLaserHandler()) {
        const auto sceneTime = finiteNumber(arguments, "sceneTimestamp");
        SceneTimestampScope scope(automatic ? sceneTime : std::nullopt);
        handler(*picture);
        return;
    }
    _shootOnStage(*picture);
}

// Takes a point in the picture, converts it to a fraction of the stage view and uses it either as
// a press on the shot control or as a shot. Nothing happens while the training centre, the
// calibration prompt or the panel is showing, or before the camera is calibrated.
void TrainerHome::_shootOnStage(NormalisedPoint picture) {
    QWidget* stageView = _stageKey.widget();
    const std::optional<NormalisedPoint> point = CameraCalibration::instance().scenePoint(picture, stageView);
    if (!point || _trainingCenterVisible) return;
    if (_showAutoCalibrationPrompt() || _panelOpen || !_cameraCalibrationReady() || !_homeIsTopmost()) return;

    // False while a training start is still in progress, so the gate knows that the control must
    // not fire then.
    const bool allowFire = !_trainingStart || !_trainingStart->inProgress();
    QPointer<TrainerHome> self(this);
    // One control both stops and starts: a hit during a run stops it, otherwise it starts one. The
    // guarded pointer covers a call that comes after the home is gone.
    const auto fire = [self] {
        if (!self) return;
        if (self->_running) {
            self->_stopTraining(QStringLiteral("stop"), true);
        } else {
            self->_startTraining(false);
        }
    };
    // Asked before the shot is simulated, so a hit the control takes is not scored as well.
    if (_laserControlGate.handle(fire, _shotControlKey.widget(), allowFire, QPointF(point->x, point->y), stageView)) {
        return;
    }
    if (!stageView) return;
    const double height = stageView->height();
    // On a stage 1080 high the limit is 970: a point at 0.90 lies at 972 and is ignored, one at
    // 0.89 lies at 961.2 and goes on.
    if (point->y * height > height - controlBarMargin) return;
    // A stage without width or height has no area to map the point into, so it takes no shot.
    if (auto* stage = qobject_cast<ProjectionStage*>(stageView); stage && stage->width() > 0 && stage->height() > 0) {
        _simulateShot(stage->shotAt({point->x, point->y}, {double(stage->width()), double(stage->height())}));
    }
}

}  // namespace tarvona
