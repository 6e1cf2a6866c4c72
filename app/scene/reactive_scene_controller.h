#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration/core/screen_mapping.h"
#include "app/ui/widget_key.h"
#include "app/scene/arena_history.h"
#include "app/scene/arena_model.h"
#include "app/scene/reactive_scene_definition.h"
#include "app/scene/scene_frame_source.h"
#include "app/training/core/timer_settings.h"
#include "app/training/laser_control.h"
#include "app/training/target_zoom.h"
#include "app/training/timer_settings.h"
#include "app/training/timer_start.h"
#include "engine/core/scheduler.h"

namespace tarvona {

class ReactiveSceneView;

// What a scene screen is opened with; fixed for the life of the screen.
struct ReactiveSceneInputs {
    std::shared_ptr<const ReactiveSceneDefinition> definition;
    // The calibration was ready when the scene opened: laser hits count without
    // an active mapping only then.
    bool calibrationReady = false;
    std::shared_ptr<ArenaHistory> history{};   // none: ArenaHistory::local(storageKey), owned here
    TimerAudio* audio = nullptr;               // none: a NativeTimerAudio of the controller's own
    TimerSettingsStore* timerStore = nullptr;  // none: TimerSettingsStore::local(), owned here
    std::optional<QString> laserSceneKey{};    // none: "training:" + storageKey

    // Replaced by tests and still pictures.
    Scheduler* scheduler = nullptr;  // none: the main thread's
    // none: the display's frames, or the scheduler's when it is not the main thread's
    std::function<std::unique_ptr<SceneFrameSource>()> frameSource{};
};

// Named arguments of _reset.
struct SceneResetOptions {
    bool arm = true;                      // arm the start sequence of a training run
    std::optional<bool> demonstration{};  // none keeps the model's mode
    std::optional<bool> motion{};         // none keeps the model's motion
    bool nextRound = false;               // keep the round counter
};

// The life of one scene screen, apart from what it shows: start-up and
// shut-down, the per-frame advance, mouse and laser shots, the start sequence,
// sounds, saving into the scene's history, rounds, pause, demonstration, the
// guide, and the state behind the screen's dialogs. The screen (a
// ReactiveSceneView) creates it, draws from its getters and the model, and
// passes every press and key to it.
//
// Start-up runs in the constructor. The screen calls dispose() for the
// shut-down while it is still whole (first thing in its destructor); the
// controller's destructor shuts down without touching the screen when that was
// not done. Every asynchronous step checks that the controller is still open.
// Main thread only.
class ReactiveSceneController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* settingsReadFailureText = "Nie udało się odczytać ustawień timera. Sprawdź ustawienia.";
    static constexpr const char* soundSaveFailureText = "Nie udało się zapisać ustawień dźwięku";
    static constexpr std::chrono::milliseconds nextRoundDelay{2000};

    ReactiveSceneController(ReactiveSceneInputs inputs, ReactiveSceneView& view, QObject* parent = nullptr);
    ~ReactiveSceneController() override;

    // Shut-down; the controller is closed afterwards and does nothing more.
    void dispose();
    bool open() const { return _open; }

    // What the screen shows.
    const ReactiveSceneDefinition& definition() const { return *_inputs.definition; }
    bool calibrationReady() const { return _inputs.calibrationReady; }
    ArenaModel& model() const { return *_model; }
    ArenaHistory& history() const { return *_history; }
    TimerStartController& startController() const { return *_startController; }
    TimerSettingsStore& settingsStore() const { return *_settingsStore; }
    TargetZoomStore& zoomStore();
    TimerAudio& timerAudio() const { return *_audio; }
    const TrainingTimerSettings& timerSettings() const { return _timerSettings; }
    bool loading() const { return _loading; }
    bool dialogOpen() const { return _dialogOpen; }
    const std::optional<std::string>& message() const { return _message; }
    bool statisticsOpen() const { return _statisticsOpen; }
    QSizeF sceneSize() const { return _sceneSize; }
    int round() const { return _round; }
    // Rounds set for the scene in the timer settings (1 when none).
    int rounds() const;
    bool guideVisible() const { return _guideVisible; }
    bool laserTuningOpen() const { return _laserTuningOpen; }
    // The screen registers its whole area (the scene area) and its START button here.
    WidgetKey& sceneKey() { return _sceneKey; }
    WidgetKey& startKey() { return _startKey; }
    std::string _laserSceneKey() const;

    // What the screen reports.
    // The scene area's size, at every layout.
    void setSceneSize(QSizeF size);
    // A press on the scene area that no control covers, in the area's pixels.
    void pressAt(QPointF point);
    // The laser handler: a hit at a point of the calibrated picture (0..1).
    void handleLaserHit(NormalisedPoint picture);

    // Saves the current run and starts a new one, arming the start sequence of a
    // training run; refused while the statistics, a dialog or loading.
    void _reset(const SceneResetOptions& options = {});
    // Saves a snapshot of the current run (never of a demonstration).
    void _saveCurrent(bool interrupted = false);
    // Pause or resume; abandons a start sequence in progress.
    void _togglePause();

    // The screen's controls.
    // START: a training run, armed.
    void pressStart() { _reset({.demonstration = false}); }
    // Help: cancels the start, pauses the scene and shows the guide.
    void showGuide();
    void hideGuide();
    // The shot-sound switch: saves the inverted setting, kept once the save succeeded.
    void toggleShotSound();
    void _showStatistics(bool showHistory = false);
    void _showSettings();
    void _showSceneSettings();
    void _showTargetScale();
    void _toggleLaserTuning();
    void _closeLaserTuning();

Q_SIGNALS:
    // The screen is rebuilt: the timer settings, loading, the message, the guide,
    // the dialogs, the laser panel, the round or the start sequence changed.
    void changed();

private:
    std::unique_ptr<SceneFrameSource> makeFrameSource();
    void startUp();
    // The screen's panel is closed only while the screen is whole (not from the destructor).
    void shutDown(bool viewAlive);
    void _loadSettings();
    void _onModelChanged();
    void onFrame(std::chrono::microseconds elapsed);
    void cancelNextRound();
    void startNextRoundTimer(const std::string& completedRun);
    void afterFrame(std::function<void()> task);
    // Pauses a running model; true when it was running.
    bool pauseForDialog();
    void resumeAfterDialog(bool wasRunning);
    bool allowLaserFire() const;
    void notify();

    ReactiveSceneInputs _inputs;
    ReactiveSceneView& _view;
    Scheduler& _scheduler;

    // Set once at start-up.
    std::unique_ptr<ArenaModel> _model;
    std::unique_ptr<SceneFrameSource> _frameSource;
    std::shared_ptr<ArenaHistory> _history;
    bool _historyOwned = false;
    std::unique_ptr<TimerAudio> _ownAudio;
    TimerAudio* _audio = nullptr;
    std::unique_ptr<TimerStartController> _startController;
    std::unique_ptr<TimerSettingsStore> _ownSettingsStore;
    TimerSettingsStore* _settingsStore = nullptr;
    std::unique_ptr<TargetZoomStore> _zoomStore;

    TrainingTimerSettings _timerSettings;
    bool _loading = true;
    bool _dialogOpen = false;
    std::optional<std::string> _message;
    int _lastCheckpoint = 0;
    bool _statisticsOpen = false;
    std::chrono::microseconds _lastTick{0};
    QSizeF _sceneSize;
    int _seenShots = 0;
    std::optional<std::string> _completedRunId;
    int _round = 1;
    std::optional<Scheduler::TimerId> _nextRoundTimer;
    bool _guideVisible = false;
    WidgetKey _sceneKey;
    WidgetKey _startKey;
    LaserControlGate _laserGate;
    bool _laserTuningOpen = false;
    std::optional<QString> _previousLaserSceneKey;

    std::vector<std::function<void()>> _afterFrame;
    bool _open = true;
};

}  // namespace tarvona
