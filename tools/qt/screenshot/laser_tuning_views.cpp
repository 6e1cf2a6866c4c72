// The laser tuning panel as the home lays it over the stage, with its camera
// controls section and its presets, set up on the process-wide engine,
// controller and detection values over fake hosts.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <memory>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_hardware_controller.h"
#include "app/calibration/camera_hardware_panel.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/calibration/laser_preset_picker.h"
#include "app/calibration/laser_tuning_overlay.h"
#include "app/calibration/laser_tuning_panel.h"
#include "app/ui/collapsible_section.h"
#include "app/stage/core/stage_background.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/route_stack.h"
#include "app/ui/simple_name_dialog.h"
#include "app/main/stage_background_image.h"
#include "app/ui/tarvona_system_app.h"
#include "tests/support/fake_host.h"
#include "tools/qt/screenshot/screenshot_camera_host.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// A USB webcam behind the controls channel, with the controls a common camera
// offers: automatic exposure, so that the exposure time is locked.
testing::FakeHost& webcamControls() {
    // Made on the first call by a lambda that runs at once; later calls return the same host. It
    // is never deleted, so it goes on answering until the process ends.
    static testing::FakeHost* host = [] {
        // Uses the controller's own channel name, so that the controller's calls arrive here.
        auto* created = new testing::FakeHost(CameraHardwareController::channelName);
        created->answer("getControls", [](const MethodCall& call) {
            // Builds the entry of one slider, always writable and with a step of 1. The numbers
            // come in the order value, min, max: the exposure below stands at 156 between 3 and
            // 2047. Callers add further keys with set.
            auto range = [](const char* id, const char* label, std::int64_t value, std::int64_t min, std::int64_t max) {
                return ChannelValue::map({{"id", id},
                                          {"label", label},
                                          {"kind", "range"},
                                          {"value", value},
                                          {"min", min},
                                          {"max", max},
                                          {"step", 1},
                                          {"writable", true}});
            };
            auto exposure = range("exposure", "Czas ekspozycji", 156, 3, 2047);
            exposure.set("scale", "log");
            exposure.set("unit", "exposure100us");
            auto zoom = range("zoom", "Zbliżenie", 100, 100, 500);
            // Of the controls listed here, the zoom alone carries this flag. Its value of 100 is
            // also its minimum, so it stands at the lower end.
            zoom.set("geometry", true);
            auto whiteBalance = range("whiteBalance", "Balans bieli", 4600, 2800, 6500);
            whiteBalance.set("unit", "K");
            // The value of the choice is an option's own value and not its place: 3 belongs to
            // "Automatyczna", the second of the two options. The toggle holds 0 or 1 as a number,
            // not as a boolean.
            const ChannelValue::List controls = {
                ChannelValue::map(
                    {{"id", "exposureMode"},
                     {"label", "Ekspozycja"},
                     {"kind", "choice"},
                     {"value", 3},
                     {"min", 1},
                     {"max", 8},
                     {"step", 1},
                     {"writable", true},
                     {"options", ChannelValue::List{ChannelValue::map({{"value", 1}, {"label", "Ręczna"}}),
                                                    ChannelValue::map({{"value", 3}, {"label", "Automatyczna"}})}}}),
                exposure,
                range("gain", "Wzmocnienie", 32, 0, 255),
                range("brightness", "Jasność kamery", 0, -64, 64),
                range("contrast", "Kontrast", 32, 0, 64),
                ChannelValue::map({{"id", "whiteBalanceAuto"},
                                   {"label", "Automatyczny balans bieli"},
                                   {"kind", "toggle"},
                                   {"value", 1},
                                   {"min", 0},
                                   {"max", 1},
                                   {"step", 1},
                                   {"writable", true}}),
                whiteBalance,
                zoom,
            };
            // Repeats the device id of the call, so the answer fits whichever camera the
            // controller connected. The call has to carry deviceId as text. The controls are the
            // same for every id.
            return MethodResponse{ChannelValue::map({{"ok", true},
                                                     {"deviceId", *call.arguments.find("deviceId")->asText()},
                                                     {"controls", controls},
                                                     {"status", ""}})};
        });
        return created;
    }();
    return *host;
}

// A stage's background as the screen under the panel.
class StageBackdrop : public QWidget {
public:
    // Takes the second built-in background, so there must be at least two. The picture is a child
    // of this widget and is deleted with it.
    StageBackdrop() : _picture(new StageBackgroundImage(builtInBackgrounds()[1], this)) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        // There is no layout, so the picture is fitted to the whole widget by hand at each change
        // of size.
        _picture->setGeometry(rect());
        QWidget::resizeEvent(event);
    }

private:
    StageBackgroundImage* _picture;
};

// The panel over the stage after a calibration, with a camera connected, a
// frame rate and a laser spot seen; the overlay's sections as given.
LaserTuningPanel* showPanel(ScreenshotContext& context) {
    testing::FakeCameraHost& camera = screenshotCameraHost();
    CameraCalibration& engine = CameraCalibration::instance();
    // Lets the fake camera deliver detections while the calibration runs, which cannot find its
    // boards without them; they are held again afterwards.
    camera.holdDetections = false;
    engine.calibrate();
    // Waits with a limit of its own, 10000, because a whole calibration takes longer than opening
    // a dialog.
    const bool calibrated = context.pumpUntil([&] { return !engine.calibrating(); }, 10000);
    // Set back before the result is examined, so that the detections are held again even when the
    // line below throws.
    camera.holdDetections = true;
    // The end of the calibration may also mean that it failed, so the mapping is tested as well as
    // the wait.
    if (!calibrated || !engine.mapping()) throw ScreenshotFailure("no mapping: " + engine.statusText().toStdString());

    // The host has to be in place before connect, so that the request for the controls finds an
    // answer.
    webcamControls();
    CameraHardwareController& controller = CameraHardwareController::instance();
    controller.connect(QStringLiteral("usb-046d-0825"), QStringLiteral("Kamera USB HD (video0)"), true);
    // The panel is opened only after this wait, so that it can show the loaded controls from the
    // start.
    context.pumpUntil([&] { return !controller.busy(); });

    LaserDetectionRuntime& runtime = LaserDetectionRuntime::instance();
    // Ready-made display text and not a number: it is shown as it stands.
    runtime.setCameraFrameRate(QStringLiteral("Odebrane 29.8 kl./s · 1280×720"));
    // Shared as const, so the sample cannot be changed through this pointer once it is handed
    // over.
    runtime.setLastSample(std::make_shared<const LaserColorSample>(LaserColorSample{251, 74, 63, 1042.5}));

    // Comes before the panel, which is laid over it.
    context.root.routes()->push(new StageBackdrop());
    // In the root's panel layer, where the home lays it.
    LaserTuningPanel* panel = openLaserTuningPanel(&context.root, "legacy:Szybkie dwa strzały", "Szybkie dwa strzały", [] {});
    // The panel may be refused, in which case the pointer is null and the callers could not go on.
    if (!panel) throw ScreenshotFailure("the laser tuning panel did not open");
    context.pumpUntil([&] { return panel->isVisible(); });
    return panel;
}

const ScreenshotRegistrar laserTuning(ScreenshotKind::view, "laser-tuning",
                                      "the laser tuning panel over the stage, its manual settings open",
                                      [](ScreenshotContext& context) {
                                          LaserTuningPanel* panel = showPanel(context);
                                          // showPanel returns the panel with its sections as they
                                          // come, so each view opens the ones it needs.
                                          panel->manualSection()->setExpanded(true);
                                      });

const ScreenshotRegistrar laserTuningCamera(
    ScreenshotKind::view, "laser-tuning-camera",
    "the laser tuning panel with the camera's USB controls open, the further controls too",
    [](ScreenshotContext& context) {
        LaserTuningPanel* panel = showPanel(context);
        panel->hardwarePanel()->section()->setExpanded(true);
        // The controller may be at work again once the section is open; the further controls are
        // opened after it has settled.
        context.pumpUntil([] { return !CameraHardwareController::instance().busy(); });
        panel->hardwarePanel()->otherControls()->setExpanded(true);
    });

const ScreenshotRegistrar laserTuningPresets(
    ScreenshotKind::view, "laser-tuning-presets",
    "the laser tuning panel with its presets open and the name dialog of a new preset", [](ScreenshotContext& context) {
        LaserTuningPanel* panel = showPanel(context);
        panel->manualSection()->setExpanded(true);
        panel->presetSection()->setExpanded(true);
        LaserPresetPicker* picker = panel->presetPicker();
        // The null test comes first, so the wait never touches a missing picker. The choice has
        // its entries only when loading is over.
        if (!picker || !context.pumpUntil([&] { return !picker->loading(); })) {
            throw ScreenshotFailure("the presets were not read");
        }
        // Selects the second entry. A QComboBox does not send activated for a change made in code,
        // only for one made by the user, so the signal is emitted by hand on the next line.
        picker->choice()->setCurrentIndex(1);
        Q_EMIT picker->choice()->activated(1);
        // The presets at the bottom of the scrolling column.
        context.pumpUntil([] { return false; }, 50);
        // Scrolling depends on the positions of the widgets, which change when the sections open.
        // The pump above has a condition that never holds, so it simply runs for its 50 and lets
        // the layout settle.
        panel->scrollArea()->ensureWidgetVisible(picker);
        // click() calls the connected slots before it returns, so the dialog is expected on top at
        // once, with no wait.
        picker->saveButton()->click();
        // The cast gives null for a different dialog as well as for none, so the check below
        // covers both.
        auto* dialog = qobject_cast<SimpleNameDialog*>(context.root.dialogs()->top());
        if (!dialog) throw ScreenshotFailure("the name dialog did not open");
        // The name is only filled in and not confirmed, so the dialog stays open for the picture.
        dialog->field()->setText(QStringLiteral("Hala klubowa — wieczór"));
    });

}  // namespace
}  // namespace tarvona
