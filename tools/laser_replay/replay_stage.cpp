/*
 * Opens a stage on the real trainer home, inside a temporary HOME holding copies of the caller's
 * layout files, and asks that home to score shots at picture points. Opening goes in a strict
 * order: note the caller's folders, switch HOME, copy the files, build the window, let its file
 * tasks finish, then find and open the stage. Everything alive is held in one private struct,
 * whose member order also governs the clean-up. Scoring and rendering then read the window as it
 * stands.
 */
#include "tools/laser_replay/replay_stage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/calibration/scene_reference_layer.h"
#include "app/main/application_root.h"
#include "app/main/projection_stage.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/target_kind.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/core/letter_case.h"
#include "engine/core/scheduler.h"
#include "engine/core/storage_paths.h"
#include "engine/file_tasks.h"

namespace tarvona {

namespace {

// The height of the run's control bar at the bottom of the stage, where the
// home's laser road takes no shot.
constexpr double controlBarMargin = 110;

// Serves Qt events until the condition holds or the time is up, without telling which. A condition
// that is always false makes it a plain wait that keeps events running.
void pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() <= timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Lets the home's file tasks, and the completions they queue, run.
void settleFiles() {
    // Each round waits for a marker task and then serves events for 20 ms, so that completions can
    // run. Several rounds are made because a completion may post further file tasks.
    for (int step = 0; step < 4; ++step) {
        // Shared with the task, since the wait may give up after 5 s and leave this scope before
        // the task runs.
        auto reached = std::make_shared<std::atomic<bool>>(false);
        postFileTask([reached] { *reached = true; });
        pumpUntil([&] { return reached->load(); }, 5000);
        pumpUntil([] { return false; }, 20);
    }
}

// Copies the caller's files that decide a stage's layout into the private home.
bool copyLayoutFiles(const std::filesystem::path& fromRoot, const std::filesystem::path& fromDocuments,
                     const std::filesystem::path& toRoot, const std::filesystem::path& toDocuments,
                     std::string& error) {
    namespace fs = std::filesystem;
    const std::pair<fs::path, fs::path> files[] = {
        {fromRoot / "stage_configurations.json", toRoot / "stage_configurations.json"},
        {fromRoot / "target_zoom.json", toRoot / "target_zoom.json"},
        {fromRoot / "projection_geometry.json", toRoot / "projection_geometry.json"},
        {fromDocuments / "training_timer_settings.json", toDocuments / "training_timer_settings.json"},
    };
    for (const auto& [from, to] : files) {
        std::error_code code;
        // A file the caller does not have is no error; the private home simply starts without it.
        if (!fs::is_regular_file(from, code)) continue;
        // The result is not tested here: if the folder could not be made, the copy below fails and
        // reports it.
        fs::create_directories(to.parent_path(), code);
        if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, code)) {
            error = "nie można skopiować " + from.string() + ": " + code.message();
            return false;
        }
    }
    return true;
}

}  // namespace

// An environment variable as it was, put back when the stage closes.
struct SavedVariable {
    // The value is copied because a later setenv may invalidate what getenv returned. An unset
    // variable stays apart from an empty one and is unset again at the end. The name is kept as a
    // bare pointer, so it must outlive the object, as a literal does.
    explicit SavedVariable(const char* name) : name(name) {
        if (const char* value = std::getenv(name)) this->value = value;
    }
    ~SavedVariable() {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    const char* name;
    std::optional<std::string> value;
};

// Members are destroyed from the bottom up: the window goes before the clock it was built with,
// then the temporary folder, and the caller's variables come back last. The saved variables must
// be constructed before open() changes HOME, which creating this struct first ensures.
struct ReplayStage::Parts {
    SavedVariable savedHome{"HOME"};
    SavedVariable savedProfile{"USERPROFILE"};
    QTemporaryDir home;
    ManualScheduler clock;
    std::unique_ptr<TarvonaSystemApp> root;
    TrainerHomeScreen* screen = nullptr;
    std::string name;
};

ReplayStage::ReplayStage(std::unique_ptr<Parts> parts) : _parts(std::move(parts)) {}

// The window is closed first, while the clock and the private HOME still exist. File tasks it
// leaves behind then get time to finish before the folder is removed.
ReplayStage::~ReplayStage() {
    if (_parts && _parts->root) {
        _parts->root.reset();
        settleFiles();
    }
}

std::unique_ptr<ReplayStage> ReplayStage::open(const std::string& name, int windowWidth, int windowHeight,
                                               std::string& error) {
    auto parts = std::make_unique<Parts>();
    if (!parts->home.isValid()) {
        error = "nie można utworzyć katalogu tymczasowego";
        return nullptr;
    }
    // Both folders are noted before HOME changes, because the same functions are asked again below
    // for the private ones.
    const std::filesystem::path callerRoot = storage_paths::storageRoot();
    const std::filesystem::path callerDocuments = storage_paths::documentsFolder();
    setenv("HOME", parts->home.path().toLocal8Bit().constData(), 1);
    unsetenv("USERPROFILE");
    if (!copyLayoutFiles(callerRoot, callerDocuments, storage_paths::storageRoot(), storage_paths::documentsFolder(),
                         error)) {
        return nullptr;
    }

    // Nothing here advances this clock, so whatever the home schedules on it stays at its start.
    parts->root.reset(makeApplicationRoot(parts->clock, StartupFilm::ended));
    parts->root->resize(windowWidth, windowHeight);
    parts->root->show();
    // The stage list is searched below, so the home's file tasks get to finish first.
    settleFiles();
    parts->screen = parts->root->findChild<TrainerHomeScreen*>();
    if (!parts->screen) {
        error = "ekran główny nie powstał";
        return nullptr;
    }
    TrainerHome& home = parts->screen->home();
    const std::string wanted = foldedText(name);
    // Letter case is folded on both sides, and the first of several equal names wins.
    const auto found = std::find_if(home._stages.begin(), home._stages.end(),
                                    [&](const StageConfiguration& stage) { return foldedText(stage.name) == wanted; });
    if (found == home._stages.end()) {
        error = "nie ma toru \"" + name + "\"; dostępne:";
        for (const StageConfiguration& stage : home._stages) error += "\n  " + stage.name;
        return nullptr;
    }
    parts->name = found->name;
    // The home takes the stage by its position in the list, not by its name.
    home._openScenarioFromCenter(std::int64_t(found - home._stages.begin()));
    settleFiles();
    // The training centre still showing means that the stage did not open.
    if (home._trainingCenterVisible) {
        error = "nie można otworzyć toru \"" + found->name + "\"";
        return nullptr;
    }
    pumpUntil([] { return false; }, 50);
    return std::unique_ptr<ReplayStage>(new ReplayStage(std::move(parts)));
}

const std::string& ReplayStage::stageName() const { return _parts->name; }

ReplayStage::Picture ReplayStage::picture() const {
    auto rendered = SceneReferenceLayer::render(*_parts->root);
    // A failed render gives a null pixel pointer and sizes of 0.
    if (!rendered) return {};
    return {std::move(rendered->pixels), rendered->width, rendered->height};
}

StageShot ReplayStage::shootAt(NormalisedPoint picture) const {
    const ProjectionStage& stage = _parts->screen->stage();
    const TrainerHome& home = _parts->screen->home();
    const QWidget& root = *_parts->root;
    // Finds the window's corner in stage coordinates and adds the point scaled to the window. In a
    // 1920 x 1080 window with the stage 80 pixels down, the picture's centre is (960, 540) and
    // lands at (960, 460) on the stage.
    const QPointF inStage = QPointF(stage.mapFrom(&root, QPoint(0, 0))) +
                            QPointF(picture.x * root.width(), picture.y * root.height());
    const double width = stage.width(), height = stage.height();
    StageShot result;
    result.stagePoint = {inStage.x() / width, inStage.y() / height};
    // Decided before scoring, so the result keeps 0 points and no hit. On a stage 1000 high, 890
    // is still a shot and anything below that line is not.
    if (inStage.y() > height - controlBarMargin) {
        result.controlBar = true;
        result.zone = "MISS";
        return result;
    }
    const ShotInput shot = stage.shotAt({result.stagePoint.x, result.stagePoint.y}, {width, height});
    const ShotScoreResult score = home._scoreShot(shot);
    result.targetIndex = shot.stageTargetIndex;
    // Tested first, so a shot on a moving object is named as such even when it also carries a
    // target index. With neither, the kind stays empty.
    if (shot.attachment == ShotAttachment::movingObject) {
        result.targetKind = "movingObject";
    } else if (shot.stageTargetIndex) {
        // The index leads to the placed target, and that target's type index to the kind whose
        // name is reported.
        const StageTargetInstance& target = catalogueEntry(home._stageTargets, *shot.stageTargetIndex);
        result.targetKind = std::string(targetKindName(catalogueEntry(home._targetTypes, target.targetTypeIndex).kind));
    }
    result.zone = score.name;
    result.points = score.points;
    result.hit = score.hit;
    return result;
}

}  // namespace tarvona
