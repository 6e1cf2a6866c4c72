// Dialogs of the trainer home, opened over the home as the shooter finds it.
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/stage/core/built_in_stages.h"
#include "app/ui/dialog_overlay.h"
#include "app/main/scene_package/scene_package_codec.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"
#include "engine/core/file_store.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// Brings the trainer home into the states that its pictures need, by calling the home's own
// handlers and setting its fields directly instead of clicking. Each setup finds the home through
// homeOf, which searches the widgets under the root for the home screen. Where a dialog may take a
// while to appear, the event loop is pumped until the dialog layer holds one; elsewhere it is
// checked right after the call. The two calibration views share homeAwaitingCalibration, which
// sets up the stage and the camera. A missing screen, stage or dialog ends in a ScreenshotFailure,
// so no picture of another state is taken.
TrainerHome& homeOf(ScreenshotContext& context) {
    // findChild looks through all levels below the root and returns null when there is no such
    // widget.
    auto* screen = context.root.findChild<TrainerHomeScreen*>();
    if (!screen) throw ScreenshotFailure("the trainer home was not found");
    return screen->home();
}

const ScreenshotRegistrar shooterName(ScreenshotKind::dialog, "shooter-name",
                                      "the name dialog of a new shooter profile, over the home",
                                      [](ScreenshotContext& context) {
                                          TrainerHome& home = homeOf(context);
                                          home._addShooterProfile();
                                          // Checked without pumping, so the handler has to open
                                          // the dialog before it returns. The layer itself may be
                                          // null and is tested first.
                                          if (!context.root.dialogs() || context.root.dialogs()->count() == 0) {
                                              throw ScreenshotFailure("the name dialog did not open");
                                          }
                                      });

// Opens a dialog of the home and waits until it is on top.
void openHomeDialog(ScreenshotContext& context, const std::function<void(TrainerHome&)>& open, const char* what) {
    // A std::function takes a lambda as well as a pointer to a member function such as
    // &TrainerHome::_openResults, which is then called on the home.
    open(homeOf(context));
    // The layer is asked for anew in each round, as it may be missing at first. Any dialog
    // satisfies the condition, so none should be open beforehand.
    if (!context.pumpUntil([&] { return context.root.dialogs() && context.root.dialogs()->count() > 0; })) {
        throw ScreenshotFailure(std::string(what) + " did not open");
    }
}

const ScreenshotRegistrar saveStage(ScreenshotKind::dialog, "save-stage",
                                    "the name dialog that saves the builder's stage as a new stage, over the home",
                                    [](ScreenshotContext& context) {
                                        openHomeDialog(
                                            context, [](TrainerHome& home) { home._saveCurrentStageConfiguration(); },
                                            "the save dialog");
                                    });

const ScreenshotRegistrar runResults(ScreenshotKind::dialog, "run",
                                     "the current run's times and splits (the stage's history while the run has no "
                                     "shots), over the stage of --stage after its --shots",
                                     [](ScreenshotContext& context) {
                                         // Nothing is chosen here: the result belongs to whatever
                                         // stage and shots the home already has when the setup
                                         // runs.
                                         openHomeDialog(context, &TrainerHome::_openCurrentRunResults,
                                                        "the run's result");
                                     });

const ScreenshotRegistrar stageHistory(ScreenshotKind::dialog, "history",
                                       "the stored runs of the active stage, over the stage of --stage",
                                       [](ScreenshotContext& context) {
                                           // Shows the history of the stage that is active at this
                                           // moment, so the stage has to be opened before.
                                           openHomeDialog(context, &TrainerHome::_openResults, "the stage's history");
                                       });

const ScreenshotRegistrar scenarioInfo(ScreenshotKind::dialog, "scenario-info",
                                       "the scenario information (INFO) over the stage of --stage",
                                       [](ScreenshotContext& context) {
                                           openHomeDialog(context, &TrainerHome::_showScenarioInfo,
                                                          "the scenario information");
                                       });

// The home on the stage "Bill Drill" with a camera listed and access granted,
// the calibration reminder on and no calibration in force.
TrainerHome& homeAwaitingCalibration(ScreenshotContext& context) {
    TrainerHome& home = homeOf(context);
    // The name has to match exactly; a renamed stage leads to the failure below.
    const auto billDrill = std::find_if(home._stages.begin(), home._stages.end(),
                                        [](const StageConfiguration& stage) { return stage.name == "Bill Drill"; });
    if (billDrill == home._stages.end()) throw ScreenshotFailure("the stage \"Bill Drill\" is missing");
    // The stage is opened by its position in _stages, worked out as the distance from the start:
    // the third entry gives 2. The check for end() has to come first, or the position would lie
    // one past the last stage.
    home._openScenarioFromCenter(std::int64_t(billDrill - home._stages.begin()));
    CameraDeviceInfo camera;
    camera.id = "screenshot-camera";
    camera.name = "Kamera USB";
    // Replaces the list instead of adding to it, so that cameras found on the machine do not get
    // into the picture.
    home._cameras = {camera};
    home._cameraPermission = QStringLiteral("authorized");
    home._setAutoCalibrationEnabled(true);
    // The home decides for itself whether to offer the calibration. Asking it here shows that the
    // stage, the camera, the permission and the switch set above are enough for that.
    if (!home._showAutoCalibrationPrompt()) throw ScreenshotFailure("the calibration prompt is not asked for");
    return home;
}

// Opens no dialog: the prepared state alone brings up the offer, so the returned home is not
// needed.
const ScreenshotRegistrar stageCalibrationPrompt(
    ScreenshotKind::view, "stage-calibration-prompt",
    "the offer to calibrate the camera over the stage \"Bill Drill\", a camera ready",
    [](ScreenshotContext& context) { homeAwaitingCalibration(context); });

const ScreenshotRegistrar autoCalibration(
    ScreenshotKind::view, "auto-calibration",
    "the calibration panel that the prompt's START opens over the stage, scrolling when the window is low",
    [](ScreenshotContext& context) {
        TrainerHome& home = homeAwaitingCalibration(context);
        // Does what the START of the prompt does, so the state that raises the prompt has to be
        // there first. The dialog is looked for straight after the call, with no pumping in
        // between.
        home._startAutoCalibration();
        if (!context.root.dialogs() || context.root.dialogs()->count() == 0) {
            throw ScreenshotFailure("the calibration dialog did not open");
        }
    });

// Waits until a transfer's dialog lies over the home.
void awaitTransferDialog(ScreenshotContext& context, const char* what) {
    // The same condition as in openHomeDialog, but apart from the call that opens the dialog,
    // since the import has to prepare a file and a picker before it.
    if (!context.pumpUntil([&] { return context.root.dialogs() && context.root.dialogs()->count() > 0; })) {
        throw ScreenshotFailure(std::string(what) + " did not open");
    }
}

const ScreenshotRegistrar sceneExport(ScreenshotKind::dialog, "scene-export",
                                      "the choice of the stored stage to export as a scene package, over the home",
                                      [](ScreenshotContext& context) {
                                          homeOf(context)._exportTrainingLibrary();
                                          awaitTransferDialog(context, "the export dialog");
                                      });

// The package of the built-in stage "IPSC Short", picked as the file to import.
const ScreenshotRegistrar sceneImport(
    ScreenshotKind::dialog, "scene-import",
    "the name of a scene package's stage in the library, over the home: a package of \"IPSC Short\", whose name "
    "is taken",
    [](ScreenshotContext& context) {
        // A QTemporaryDir deletes its folder when it is destroyed. Being static, it keeps the
        // package on disk after this lambda has returned, while the import dialog is still open.
        static QTemporaryDir folder;
        const std::string file = folder.filePath(QStringLiteral("IPSC Short.tvscene")).toStdString();
        // builtInStages() is called once for each iterator, which only works because it hands back
        // the same container every time.
        const auto stage = std::find_if(builtInStages().begin(), builtInStages().end(),
                                        [](const StageConfiguration& s) { return s.name == "IPSC Short"; });
        if (stage == builtInStages().end()) throw ScreenshotFailure("the stage \"IPSC Short\" is missing");
        const QByteArray bytes = ScenePackageCodec::encodeNow(*stage, ScenePackageCatalog::builtIn(), std::nullopt);
        // The view is made from pointer and length, so zero bytes inside the package do not cut it
        // short. The file is complete before the picker can name it.
        if (!writeFileAtomically(file, std::string_view(bytes.constData(), bytes.size()))) {
            throw ScreenshotFailure("cannot write the package " + file);
        }
        TrainerHome& home = homeOf(context);
        // Stands in for the file dialog and answers at once with the package. It has to be set
        // before the import starts, and it holds its own copy of the path because it stays in the
        // home after this setup.
        home._scenePackageFilePicker = [file](std::function<void(std::optional<std::string>)> done) { done(file); };
        home._importTrainingLibrary();
        awaitTransferDialog(context, "the import dialog");
    });

}  // namespace
}  // namespace tarvona
