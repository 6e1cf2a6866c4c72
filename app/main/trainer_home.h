#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/calibration/camera_device_info.h"
#include "app/calibration/core/screen_mapping.h"
#include "app/calibration/core/laser_refractory_gate.h"
#include "app/ui/widget_key.h"
#include "app/stage/core/gong_definition.h"
#include "app/stage/core/motion_definitions.h"
#include "app/stage/core/profiles_exchange.h"
#include "app/stage/core/scene_package_catalog.h"
#include "app/stage/core/session_record.h"
#include "app/stage/core/session_report_html.h"
#include "app/stage/core/shooter_profile.h"
#include "app/stage/core/moving_object_definition.h"
#include "app/stage/core/shot_row.h"
#include "app/stage/core/shared_stage_list.h"
#include "app/stage/core/shot_score_result.h"
#include "app/stage/core/stage_background.h"
#include "app/stage/core/stage_configuration.h"
#include "app/stage/core/stage_feature_definition.h"
#include "app/stage/core/stage_target_instance.h"
#include "app/stage/core/target_type_definition.h"
#include "app/main/panel_section_id.h"
#include "app/ui/pending_completion.h"
#include "app/training/core/timer_settings.h"
#include "app/training/laser_control.h"
#include "engine/core/file_store.h"
#include "engine/core/scheduler.h"
#include "engine/method_channel.h"

namespace tarvona {

class NativeCommandAudio;
class SceneLightGuard;
struct PortableSceneControlBarInput;
struct ProjectionPanelInput;
struct ProjectionStageInput;
struct ScoreOverlayInput;
struct StageTopBarInput;
struct TrainingCenterInput;
struct StageNavigation;
class NotificationBar;
class UnreadableFileKeeper;
class NativeTimerAudio;
class TargetZoomStore;
class TimerSettingsStore;
class TimerStartController;

// The state of the trainer home, the one screen that lives as long as the
// program: the active stage and its catalogues, the live run, the records, the
// camera and display lists, the laser road and the navigation between the
// training centre and the projection stage. Its fields are shared by every area
// of the home (one trainer_home_<area>.cpp each); views read them and rebuild
// on changed().
//
// The start-up runs once, when the home's screen is first inserted under the
// root; from then until dispose() the home is mounted. Every asynchronous step
// (file task, host reply, timer) checks on return that the home still exists
// and is still mounted before it changes anything. Main thread only.
class TrainerHome : public QObject {
    Q_OBJECT
public:
    // The steps of the start-up, in the order they run.
    enum class StartUpStep {
        commandAudio,        // the command-audio player exists
        sceneReviewMarks,    // the favourite marks are read and the stages marked
        projectionGeometry,  // the stored diagonal and distance are in force
        hostCallReceiver,    // host calls on the camera channel reach the home
        listeners,           // the home follows the calibration
        savedStages,         // the stage file load has started (_stagesLoaded)
        startSequence,       // the start controller over the timer audio exists
        timerSettings,       // the timer settings load has started
        targetZoom,          // the target zoom load has started (_zoomLoaded)
        sessionHistory,      // the history load has started (_historyLoaded)
        shooterProfiles,     // the profiles load has started
        laserAndCamera,      // chain A has started
        displays,            // chain B, the display listing, has started
    };

    static constexpr const char* timerSettingsFailureText = "Nie udało się odczytać ustawień timera";
    static constexpr const char* targetZoomFailureText = "Nie udało się odczytać skali celów";
    static constexpr const char* historyWriteFailureText = "Nie udało się zapisać historii. Wyniki pozostają w pamięci.";
    static constexpr const char* historyWriteRetryLabel = "PONÓW";
    // Told once when a file of the shooter's own work is found but cannot be read.
    static constexpr const char* profilesFileDamagedText =
        "Nie można odczytać zapisanych profili strzelców. Plik nie zostanie usunięty: przed następnym zapisem "
        "zostanie przeniesiony obok, z dopiskiem unreadable w nazwie.";
    static constexpr const char* historyFileDamagedText =
        "Nie można odczytać zapisanej historii treningów. Plik nie zostanie usunięty: przed następnym zapisem "
        "zostanie przeniesiony obok, z dopiskiem unreadable w nazwie.";
    static constexpr const char* stageFileDamagedText =
        "Nie można odczytać pliku z zapisanymi stage’ami. Plik nie zostanie usunięty: przed następnym zapisem "
        "zostanie przeniesiony obok, z dopiskiem unreadable w nazwie.";
    // A pair of its own: the string table holds no row for it.
    static constexpr const char* csvExportFailureText = "Nie udało się zapisać eksportu CSV.";
    static constexpr const char* csvExportFailureEnglish = "Could not save the CSV export.";
    static constexpr const char* stageFileWriteFailureText =
        "Nie udało się zapisać pliku stage’ów. Zmiana pozostaje w pamięci do następnego zapisu.";
    static constexpr const char* stageFileWriteFailureEnglish =
        "Could not save the stages file. The change stays in memory until the next save.";
    static constexpr const char* projectionGeometryFailureText = "Nie udało się zapisać projekcji i skali.";
    static constexpr const char* sceneReviewFailureText = "Nie udało się zapisać ulubionych scen.";
    static constexpr const char* newStageSettingsFailureText =
        "Nie udało się zapisać ustawień nowej sceny. Spróbuj ponownie.";
    static constexpr const char* stageNameTooLongText = "Nazwa sceny może mieć najwyżej 160 znaków.";
    // The stage feature that lets the stage's targets move.
    static constexpr const char* movingTargetsFeature = "Cele ruchome";
    static constexpr std::size_t maximumStageNameUnits = 160;  // UTF-16 code units of the trimmed name

    // scheduler: the clock and timers of the run and the start sequence
    // (QtScheduler::mainThread() in the program).
    explicit TrainerHome(Scheduler& scheduler, QObject* parent = nullptr);
    ~TrainerHome() override;

    // Runs the start-up once; later calls do nothing.
    void startUp();
    // Runs the disposal once, after the start-up; the home is no longer mounted.
    void dispose();
    bool mounted() const { return _mounted; }

    // Derived values.
    // "legacy:" + the name of the active stage (its index clamped into _stages).
    std::string _zoomSceneKey() const;

    // The values of a stage that the builder does not hold: its identity, texts,
    // reaction settings and display flags.
    struct StageOwnValues {
        bool advanceOnMiss = false;
        double backgroundDimOpacity = 0.6;
        std::string category;
        std::string description;
        bool favorite = false;
        std::string instructions;
        bool lowLight = false;
        std::int64_t maxErrors = -1;
        std::string missReaction;
        std::string name;
        bool physicalTargetSheet = false;
        std::string reactionMode;
        bool showInactiveTargets = false;
        bool speakTargetInstructions = false;
        bool targetBoardVisible = true;
    };
    // The stage in force: the selected stage's own values (with the scene
    // editor's pending texts and reactions) and the builder's targets and settings.
    // It builds a whole stage: the run reads the few values it needs through the
    // getters below, which read them in place.
    StageConfiguration _activeScenario() const;
    // The selected stage as stored (its index clamped into _stages).
    const StageConfiguration& _selectedStage() const;
    // The active stage's reaction mode and miss reaction (the scene editor's
    // pending ones, else the selected stage's).
    const std::string& _activeReactionMode() const;
    const std::string& _activeMissReaction() const;
    // The stage list as the views share it: the same list object for as long as
    // _stages holds equal stages, a new one once they differ.
    SharedStageList _sharedStages() const;
    // A new "builder" stage from these values and the builder's.
    StageConfiguration _buildCurrentStageConfiguration(const StageOwnValues& values) const;
    // The builder's features hold an enabled "Cele ruchome".
    bool _featureEnabled() const;
    // The stored target zoom of _zoomSceneKey, 1 when none is stored.
    double _targetZoom() const;
    // The target scale stored with a stage built now.
    double _targetScaleForPanel() const;
    // The scale of a target at distanceMeters on a stage area at most
    // stageMaxHeight logical pixels high.
    double _targetScaleForDistance(double stageMaxHeight, double distanceMeters) const;
    // The run time in seconds: while a run is armed and its clock runs, the time
    // before the clock plus the whole milliseconds since it started; otherwise
    // the time before the clock.
    double _elapsed() const;
    // The projection stage's input for a rebuild now (trainer_home_stage.cpp).
    ProjectionStageInput _projectionStageInput();
    // The inputs of the stage's top bar, result overlay and control bar for a
    // rebuild now (trainer_home_stage_chrome.cpp).
    StageTopBarInput _stageTopBarInput();
    ScoreOverlayInput _scoreOverlayInput() const;
    PortableSceneControlBarInput _controlBarInput();
    // What the stage's START/STOP control runs, wherever the control stands: the
    // start of a run, and the stop that shows the run's summary.
    struct RunControlActions {
        std::function<void()> start;
        std::function<void()> stop;
    };
    RunControlActions _runControlActions();
    // The targets of the run shown at run time t, in order.
    std::vector<int> _visibleTargetIndexesForElapsed(double t) const;
    // The targets a reactive stage presents first, among targets.
    std::set<int> _initialReactiveTargets(const StageConfiguration& stage,
                                          const std::vector<StageTargetInstance>& targets) const;
    // An index outside targets, or a target whose type only stops bullets.
    bool _targetIndexIsHardObstacle(std::int64_t index, const std::vector<StageTargetInstance>& targets) const;
    // True exactly when the calibration holds a mapping in force.
    bool _cameraCalibrationReady() const;
    bool _showAutoCalibrationPrompt() const;

    // Services created on their first use and never replaced; scenario screens get the same ones.
    NativeTimerAudio& trainingAudio();
    TimerSettingsStore& timerStore();
    // The clock of the home's runs and timers.
    Scheduler& scheduler() const { return _scheduler; }
    TargetZoomStore& zoomStore();

    // Loads the timer settings; with applySceneRounds the round count follows the
    // settings' rounds of _zoomSceneKey when they have an entry. done runs when the load is over.
    void _loadTrainingSettings(bool applySceneRounds = false, std::function<void()> done = {});
    void _loadTargetZoom();

    // The stage file and the favourite marks, both in the storage root.
    std::string _stageStorageFile() const;
    std::string _sceneReviewFile() const;
    // Reads the favourite marks and sets the stages' favourite flags from them;
    // a file that is missing or cannot be read changes nothing. Synchronous.
    void _loadSceneReviewMarks();
    // Reads the stage file: the user's backgrounds and target types join the
    // built-in ones and the stored stages follow the built-in stages. A file that
    // cannot be read leaves the lists as they are. Completes _stagesLoaded.
    void _loadSavedStageConfigurations();
    // Writes the stage file from these lists. Writes run on the file queue in the
    // order they are called, after the start-up load; done gets the outcome,
    // unless the home is gone.
    void _writeStageConfigurations(std::vector<StageBackground> backgrounds,
                                   std::vector<TargetTypeDefinition> targetTypes,
                                   std::vector<StageConfiguration> stages,
                                   std::function<void(WriteOutcome)> done = {});
    // Writes the home's lists, as they are once the start-up load has applied its own.
    void _persistSavedStageConfigurations(std::function<void(WriteOutcome)> done = {});

    // The session history. After every shot (active) and once at the run's end:
    // the current run's record replaces its id at the head of _sessions and the
    // history is written. Nothing once the final save is done or without shots.
    void _saveFinishedSession(double runTimeSeconds, bool active = false);
    // Queues one write of the whole history after the previous one, whatever its
    // outcome, and after the start-up load; it stores _sessions as they are when
    // it starts. Gives the queued step. A failure shows a notice with a retry.
    std::shared_ptr<PendingCompletion> _persistSessionHistory();
    // Reads the stored history into _sessions (memory wins by id) and completes
    // _historyLoaded.
    void _loadSessionHistory();
    std::string _stageStorageDirectoryPath() const;
    std::string _sessionStorageFile() const;
    // Writes the whole history, one line per shot, into a new CSV file in the
    // storage root, with the header in the home's language. A written file sets the
    // status "eksport CSV"; a failed write is told in a notice for 4 s. done runs at
    // the end, unless the home is gone.
    void _exportSessionHistory(std::function<void()> done = {});

    // Shooter profiles.
    const ShooterProfile& _selectedShooter() const;
    void _selectShooterProfile(std::int64_t index);
    // Writes the profiles file through a synced temporary file renamed over it
    // (a write cut short keeps the old file whole); done(written) runs when the
    // write is over, unless the home is gone. A failure is not reported.
    void _persistShooterProfiles(std::function<void(bool written)> done = {});
    // Reads the stored profiles; a file without a usable profile, or one that
    // cannot be read, leaves the profiles as they are.
    void _loadShooterProfiles();
    std::string _shooterProfilesFile() const;
    // Tells the shooter, once, that a file of their own work (one of the texts
    // above) could not be read and is kept; joins the notices shown before it.
    void _noticeDamagedFile(const char* polishText);
    // Asks for a name ("Strzelec " + the next number proposed); a name that is not
    // blank becomes a new profile, selected and stored.
    void _addShooterProfile();
    // The name dialog over the home; done gets the entered text or nothing.
    void _askForSimpleName(const QString& initialText, std::function<void(std::optional<QString>)> done);
    // Writes the profiles and the whole history into a new exchange file in the
    // storage root; the status tells of a written file only. done runs at the end.
    void _exportProfilesAndHistory(std::function<void()> done = {});
    // Reads a chosen exchange file: its profiles replace the list, its runs join the
    // history (memory wins by id); then the profiles and the history are written.
    // done runs at the end, whatever happened.
    void _importProfilesAndHistory(std::function<void()> done = {});
    // An existing file chosen by the shooter, or nothing.
    void _pickJsonFile(std::function<void(std::optional<std::string>)> done);
    // Replaces the open-file dialog of _pickJsonFile when set (tests, tools).
    std::function<void(std::function<void(std::optional<std::string>)>)> _jsonFilePicker;

    // The HTML report of the newest stored session, or of the run on the stage
    // (shown as complete, timed by the run clock) while nothing is stored; nothing
    // without either. It is written into the storage root in the language in
    // force; the status tells of a written file only. done runs at the end,
    // unless the home is gone.
    void _exportLatestSessionReport(std::function<void()> done = {});
    std::optional<SessionRecord> _latestReportedSession() const;
    // The coach's texts for a report: (session, history, in English); tests replace it.
    std::function<SessionReportCoachTexts(const SessionRecord&, const std::vector<SessionRecord>&, bool)>
        _sessionReportCoach = coachTextsForReport;

    // Sharing stages (trainer_home_scene_transfer.cpp). One transfer runs at a
    // time (_sceneTransferBusy); a request while one runs does nothing. Each ends
    // in a message of _sceneTransferMessage, or silently when the shooter cancels;
    // done runs at the end of a transfer that started.
    // Export: the shooter picks a stored stage and a place; the stage as stored,
    // with its picture settings, is written there as a scene package.
    void _exportTrainingLibrary(std::function<void()> done = {});
    // Import: the shooter picks a package file and names the new stage; its files
    // are installed, its picture settings stored and the stage file written before
    // the home takes the new lists. A failure changes nothing.
    void _importTrainingLibrary(std::function<void()> done = {});
    // What packages are resolved against: the home's backgrounds, target types,
    // distances and the standard setting names.
    ScenePackageCatalog _scenePackageCatalog() const;
    // Shows text in a passing notification while the home is mounted, in English
    // through the rendering of these messages.
    void _sceneTransferMessage(const QString& text);
    // The place a package is saved, from the native save dialog unless replaced
    // (tests, tools); nothing when cancelled.
    void _chooseScenePackageSaveLocation(const QString& suggestedName,
                                         std::function<void(std::optional<std::string>)> done);
    std::function<void(const QString& suggestedName, std::function<void(std::optional<std::string>)>)>
        _scenePackageSaveLocationPicker;
    // The package file to import, from the native open dialog unless replaced.
    void _pickScenePackageFile(std::function<void(std::optional<std::string>)> done);
    std::function<void(std::function<void(std::optional<std::string>)>)> _scenePackageFilePicker;

    // The automatic-calibration prompt of the stage.
    void _dismissAutoCalibrationPrompt();
    // Saves the run as it stands and ends it (time back at 0), dismisses the
    // prompt and opens the calibration panel in a dialog over the home, without
    // waiting for it.
    void _startAutoCalibration();
    void _setAutoCalibrationEnabled(bool enabled);
    // Removes the open laser-tuning panel, if any.
    void _closeLaserTuning();

    // The stage's tools, shared by its top bar, result overlay and control bar.
    // Opens the laser-tuning panel of the active stage over every screen, or
    // closes it when it is open; a run goes on.
    void _toggleLaserTuning();
    // Stops the run, reads the timer settings again and opens the timer dialog
    // with the stage's round count; saved settings come into force.
    void _openTimerSettings();
    // Stops the run and, once the zoom file is read, opens the target-scale
    // dialog; a changed scale resets the run.
    void _openTargetZoom();

    // Results. Stops the run and, once the history is read, lists the stored
    // runs of the active stage; each opens its result.
    void _openResults();
    // The current run's result (stopping a run in progress), or the list when
    // the run has no shots yet.
    void _openCurrentRunResults();
    // The scenario information of the active stage in a dialog over the stage,
    // which stays undimmed around it; it changes nothing.
    void _showScenarioInfo();

    // The live run. A start reads the timer settings, measures the station when a
    // target needs it, loads the target masks, arms the run and hands it to the
    // start sequence; every wait of a start is abandoned once the home is gone or
    // a newer start, stop or reset has taken _runGeneration on.
    void _startTraining(bool continuingRound = false);
    // Voices the instruction of the first active target once; done runs when the
    // recording is over, or at once when there is nothing to say.
    void _speakCurrentStepInstruction(std::function<void()> done = {});
    // The targets in the same order, each moved a little within the stage's safe area.
    std::vector<StageTargetInstance> _randomizedTargets(const std::vector<StageTargetInstance>& targets) const;
    // The start signal: the clock runs (from 0, or on from the stopped run time).
    void _beginLiveRun(bool resetElapsed = true);
    void _stopTraining(const QString& status = QStringLiteral("stop"), bool showSummary = false);
    void _resetTraining();
    // What a reset does before it clears the run: the round break ends, the
    // round number is back at 1, the run is saved as it stands and every run
    // timer and the start sequence are cancelled (a voice command plays on).
    void _endRunBeforeReset();
    // The break after shot shotNumber of an auto-repeat stage.
    void _scheduleScenarioRepeat(int shotNumber);
    void _playTimerTone();
    void _playNativeTrainingSound();
    // Shot intake. A shot counts only while the run is live, its clock started and
    // the panel closed: it is scored, timed, sounded, recorded at the head of
    // _shots, answered by the stage's reaction rules, saved as the running
    // session, and may end the run or start the repeat break.
    void _simulateShot(const ShotInput& shot);
    ShotScoreResult _scoreShot(const ShotInput& shot) const;
    // The stage's reaction to a scored shot: custom hit rules, no-shoot penalties,
    // the next target of a sequence and the miss reactions.
    void _applyReactiveShotOutcome(const ShotInput& shot, const ShotScoreResult& result);
    // Active no-shoot and obstacle targets of a sequence pass after their exposure
    // (1..4 s from their reveal); called by the tick with the run time t.
    void _advanceReactiveNoShootTargets(double t);
    // Presents the target after index at run time t; a cycle starts again once
    // every eligible target is cleared.
    void _revealNextReactiveTarget(int index, double t);
    // The next target after index that is neither cleared nor a hard obstacle
    // (nor active, unless allowActive); index itself comes last.
    std::optional<int> _nextReactiveTargetIndex(int index, bool allowActive) const;
    // The shown target nearest to a stage point.
    std::optional<int> _nearestVisibleTargetIndex(Point p) const;
    // Cancels the tick, the start sequence, the repeat and par timers (and the
    // voice commands when asked) and takes a new run generation.
    void cancelRunTimers(bool commandAudioToo);
    // The seed of the next randomisation; the clock when unset.
    std::function<std::uint64_t()> _randomizationSeed;
    // The system's alert sound; replaced in tests.
    std::function<void()> _systemAlertSound;

    // Opening a stage: applying makes it the active stage after stopping and
    // resetting the run; opening from the training centre applies it and shows the
    // projection stage. The index of an opened stage must lie inside _stages.
    void _applyStageConfiguration(std::int64_t index);
    void _openScenarioFromCenter(std::int64_t index);
    void _startStageConfiguration(std::int64_t index);

    // Placing the active stage's targets in the builder
    // (trainer_home_stage_targets.cpp); each rebuilds. Selecting a target clamps
    // the index into the placed targets and makes its type, gong and distance the
    // builder's choices; the others select the target first. A centre is kept
    // within 0.06..0.94 across and 0.14..0.86 down, the scales within 0.25..4 and
    // a distance step within the distance list. Nothing without placed targets.
    void _selectStageTarget(std::int64_t index);
    void _moveStageTarget(std::int64_t index, Point position);
    void _resizeStageTarget(std::int64_t index, Point position, double widthScale, double heightScale);
    void _changeStageTargetDistance(std::int64_t index, int step);

    // The builder's choices and steppers (trainer_home_builder.cpp). Each keeps
    // its value in its range (an index within its list) and rebuilds once.
    // Choosing a distance, target type or gong gives the selected target the same.
    void _selectBackground(std::int64_t index);
    void _selectDistanceIndex(std::int64_t index);
    void _selectTargetTypeIndex(std::int64_t index);
    void _selectGongIndex(std::int64_t index);
    void _selectMovingObjectIndex(std::int64_t index);
    void _selectMotionPathIndex(std::int64_t index);
    void _selectMotionSpeedIndex(std::int64_t index);
    void _changeMotionDelay(int step);        // 0..10 s
    void _changeMotionRepeatCount(int step);  // 1..20
    void _changeShotLimit(int step);          // 0..200
    void _changeRoundCount(int step);         // 1..30
    // Switching automatic repeat on with a shot limit of 1 or less sets the limit to 10.
    void _toggleAutoRepeatScenario(bool enabled);
    void _toggleRandomizeScenarioTargets(bool enabled);
    void _changeScenarioRepeatBreak(int step);  // 0..30 s
    void _changePreparationTime(int step);      // 0..30 s
    void _changeParTime(int step);              // 3..60 s
    void _changeHitMarkerDiameter(int step);    // 2 per step, 18..80
    void _selectVoiceProfile(std::int64_t index);
    void _selectShotSoundProfile(std::int64_t index);
    // Inverts every feature of that name; "Cele ruchome" also sets the moving targets.
    void _toggleStageFeature(const std::string& name);
    // The selected target's exposure, 1..120 s.
    void _changeTargetExposure(int step);
    // The target the builder edits: the placed one at the selected index (clamped),
    // or a new default target while none is placed.
    StageTargetInstance _selectedStageTarget() const;
    // Puts target in the selected place; with no target placed it becomes the only one.
    void _replaceSelectedStageTarget(const StageTargetInstance& target);
    // The zone editor of the selected target type, when it is a picture of the
    // shooter's and no run is in progress (trainer_home_custom_target.cpp). Its
    // result becomes a new target type, selected and given to the selected stage
    // target; the stage file is written and a notice tells that the stage still
    // needs saving (or, when the write failed, that it did).
    static constexpr const char* customTargetSavedText =
        "Zapisano własną tarczę. Zapisz także scenę, aby zachować jej użycie.";
    void _editSelectedCustomTarget();
    // Appends a target of the builder's type, gong and distance in the next place
    // of rows of six, and selects it.
    void _addStageTarget();

    // The projection geometry, stored at once. The diagonal steps by 5 inches
    // within 40..200, the distance by step metres within 1..25. A value not given
    // is the current one. A failed write is told for 4 s and keeps both values.
    void _changeScreenDiagonal(int step);
    void _changeShooterDistance(double step);
    void _saveProjectionGeometry(std::optional<double> screenDiagonalInches = std::nullopt,
                                 std::optional<double> shooterDistanceMeters = std::nullopt);

    // Favourite marks: switches key in the marks and writes the marks file at once;
    // only a written file changes the marks and the stages' favourite flags. A
    // failure is told for 4 s.
    void _toggleSceneReview(const std::string& key);

    // Saved stages (trainer_home_saved_stages.cpp). A failed write of the stage
    // file after one of them is told for 4 s; memory keeps the change, and the
    // next write that succeeds stores it. done runs at the end of an operation
    // that wrote the stage file, unless the home is gone.
    // The save dialog over the home; done gets the entered text as typed, or nothing.
    void _askForStageName(std::function<void(std::optional<QString>)> done);
    // Asks for a name and saves the active stage under it (a free form of it) as a
    // new stage with its target scale and picture settings, then selects it.
    void _saveCurrentStageConfiguration(std::function<void()> done = {});
    // Removes the stage at index (clamped) while more than one is listed; the
    // active stage stays the same unless it is the one removed.
    void _deleteStageConfiguration(std::int64_t index, std::function<void()> done = {});
    // Switches the favourite mark of the stage at index (clamped).
    void _toggleStageFavorite(std::int64_t index, std::function<void()> done = {});

    // Navigation between the training centre and the projection stage and inside
    // the stage's panel (trainer_home_navigation.cpp). Each ends with a rebuild.
    // Closing the panel forgets its section; opening the panel, a section or the
    // menu shows the section window again; entering the centre closes the panel.
    // Opening the panel stops the run and freezes its time.
    void _openProjectionPanel();
    void _closeProjectionPanel();
    void _openProjectionPanelSection(PanelSectionId section);
    void _backToProjectionPanelMenu();
    void _hideProjectionSectionWindow();
    void _showProjectionSectionWindow();
    // Ends the run as a reset would, but keeps its shots, score and status line.
    void _openTrainingCenter();
    // Leaves the centre for the stage with the panel open on section, or on its menu.
    void _openPanelFromCenter(std::optional<PanelSectionId> section = std::nullopt);
    // The training centre's input for a rebuild now.
    TrainingCenterInput _trainingCenterInput();
    // The navigation operations as the stage's chrome calls them.
    StageNavigation _stageNavigation();
    // The projection panel's input for a rebuild now (trainer_home_panel.cpp).
    ProjectionPanelInput _projectionPanelInput();

    // The laser-hit road of the host's "laserHit" call: drops what the calibration,
    // the camera controls, the picture mapping, the scene-light guard or the
    // refractory gap refuse, then hands the hit to the calibration's hit test, the
    // open scene or the projection stage. Synchronous.
    void _handleLaserHit(const ChannelValue& arguments);
    // The scene-light guard of the road: the process-wide one unless replaced.
    SceneLightGuard& sceneLightGuard() const;
    SceneLightGuard* _sceneLightGuard = nullptr;

    // Cameras, displays and the host's laser detector (the camera card's actions).
    void _refreshCameraDevices(std::function<void()> done = {});
    void _requestCameraPermission();
    void _selectCamera(std::int64_t index);
    void _selectCameraFormat(std::int64_t index);
    void _configureLaserDetector(bool restart = false);
    void _refreshDisplayDevices();
    static QString _cameraStatusLabel(const QString& permission, std::size_t cameraCount);

    // Catalogues: mutable copies of the built-in lists, extended by saved stages and imports.
    std::vector<double> _distances;
    std::vector<TargetTypeDefinition> _targetTypes;
    const std::array<GongDefinition, 3>& _gongs;
    const std::array<MotionPathDefinition, 3>& _motionPaths;
    const std::array<MotionSpeedDefinition, 3>& _motionSpeeds;
    const std::array<MovingObjectDefinition, 3>& _movingObjects;
    std::vector<StageBackground> _backgrounds;
    std::vector<StageConfiguration> _stages;
    mutable SharedStageList _stagesShown;  // the last list _sharedStages gave

    // The active stage and the builder's values.
    std::int64_t _selectedStageIndex = 0;
    std::int64_t _distanceIndex = 10;
    std::int64_t _backgroundIndex = 0;
    std::int64_t _targetTypeIndex = 0;
    std::int64_t _gongIndex = 0;
    std::int64_t _movingObjectIndex = 0;
    std::int64_t _motionPathIndex = 0;
    std::int64_t _motionSpeedIndex = 1;
    int _motionDelaySeconds = 1;
    int _motionRepeatCount = 4;
    int _shotLimit = 0;  // 0: no limit
    int _roundCount = 1;
    bool _autoRepeat = false;
    int _repeatBreakSeconds = 2;
    int _preparationSeconds = 2;
    int _voiceProfileIndex = 0;
    int _shotSoundIndex = 0;
    double _hitMarkerDiameter = 30.0;
    double _parTimeSeconds = 10.0;
    bool _timedTargets = true;
    bool _movingTargets = true;
    bool _randomizeTargets = false;
    std::vector<StageFeatureDefinition> _stageFeatures;
    std::vector<StageTargetInstance> _stageTargets;
    std::int64_t _selectedStageTargetIndex = 0;
    std::optional<std::string> _editedInstructions;
    std::optional<std::string> _editedReactionMode;
    std::optional<std::string> _editedMissReaction;

    // The live run. The run clock is the scheduler's monotonic clock.
    bool _running = false;
    bool _live = false;
    double _elapsedBeforeClock = 0.0;
    std::optional<Scheduler::TimePoint> _clockStartedAt;
    int _roundNumber = 1;
    int _score = 0;
    int _shotCount = 0;
    int _missCount = 0;
    std::vector<ShotRow> _shots;  // newest first
    std::vector<int> _visibleTargets{0};
    std::set<int> _clearedTargets;
    std::set<int> _activeReactiveTargets;
    std::map<int, int> _targetHitCounts;
    std::map<int, double> _revealTimes;
    std::optional<std::string> _lastSpokenInstruction;
    QString _statusText = QStringLiteral("gotowy");
    std::int64_t _runGeneration = 0;
    std::optional<Scheduler::TimerId> _tickTimer;
    std::optional<Scheduler::TimerId> _parTimer;
    std::optional<Scheduler::TimerId> _repeatTimer;
    std::optional<Scheduler::TimerId> _roundBreakTimer;

    // Records.
    std::vector<SessionRecord> _sessions;  // newest first
    std::string _sessionId;                // the local date-time of the run's start
    QString _sessionStatus = QStringLiteral("interrupted");
    bool _sessionSaved = false;
    std::shared_ptr<PendingCompletion> _historyWrites;  // the last queued history write
    std::shared_ptr<PendingCompletion> _historyLoaded;  // the start-up load of the history
    std::vector<ShooterProfile> _shooterProfiles{ShooterProfile::defaultProfile()};  // never empty
    int _selectedProfileIndex = 0;
    std::set<std::string> _sceneReviewMarks;
    std::shared_ptr<PendingCompletion> _stagesLoaded;  // the start-up load of the stage file

    // Timer, sound and zoom services.
    std::unique_ptr<NativeTimerAudio> _trainingAudio;
    std::unique_ptr<TimerSettingsStore> _timerStore;
    std::unique_ptr<TimerStartController> _trainingStart;
    TrainingTimerSettings _timerSettings;
    std::unique_ptr<NativeCommandAudio> _sceneCommandAudio;
    std::unique_ptr<TargetZoomStore> _zoomStore;
    std::shared_ptr<PendingCompletion> _zoomLoaded;

    // Cameras, displays and the detector.
    std::vector<CameraDeviceInfo> _cameras;
    std::vector<DisplayDeviceInfo> _displays;
    std::int64_t _selectedCameraIndex = 0;
    std::int64_t _selectedFormatIndex = 0;
    QString _cameraPermission = QStringLiteral("unknown");
    QString _cameraStatus = QStringLiteral("sprawdzanie kamer");
    QString _displayStatus = QStringLiteral("sprawdzanie ekranów");

    // Laser road, calibration prompt, projection geometry and navigation.
    WidgetKey _stageKey;
    WidgetKey _shotControlKey;
    LaserControlGate _laserControlGate;
    LaserRefractoryGate _refractoryGate;
    QPointer<QWidget> _laserTuningOverlay;
    bool _autoCalibrationEnabled = false;
    bool _autoCalibrationPromptDismissed = false;
    double _screenDiagonalInches = 100.0;
    double _shooterDistanceMeters = 5.0;
    bool _trainingCenterVisible = true;
    bool _panelOpen = false;
    std::optional<PanelSectionId> _panelSection;
    bool _sectionWindowHidden = false;
    bool _sceneTransferBusy = false;

Q_SIGNALS:
    // The home's state changed: views rebuild.
    void changed();
    // One step of the start-up has run.
    void startUpStepDone(TrainerHome::StartUpStep step);

private:
    // Listeners.
    void _onCalibrationChanged();
    void _onTrainingStartChanged();
    // The receiver of the host's calls on the camera channel.
    void _handleCameraMethodCall(const MethodCall& call, const std::shared_ptr<MethodResult>& result);
    // Chain A of the start-up: the calibration profile, then the laser tuning of
    // the active stage, then the camera listing (which configures the detector).
    void _initializeLaserAndCamera();
    void _onLaserSettingsChanged();
    // Applies a "listDevices" or "requestPermission" reply; throws
    // PlatformRecordError, before changing anything, for a record it cannot read.
    void _applyCameraResponse(const ChannelValue& reply);
    // The chosen camera (index clamped), none without cameras.
    const CameraDeviceInfo* chosenCamera() const;
    void cancelTimer(std::optional<Scheduler::TimerId>& timer);
    // The root's notification bar, or nullptr while the home is outside a root.
    NotificationBar* notificationBar() const;
    void _writeSessionHistory(const std::shared_ptr<PendingCompletion>& step);
    // A hit at a point of the shown picture on the projection stage: the START/STOP
    // control, or a shot unless it lies over the control bar.
    void _shootOnStage(NormalisedPoint picture);
    // No other screen and no dialog lies over the home.
    bool _homeIsTopmost() const;
    // The home's screen, where its dialogs open; nullptr outside one.
    QWidget* screenWidget() const;
    // The stored record of the current run, if any.
    std::optional<SessionRecord> currentRunRecord() const;
    // The run's target a shot names, nullptr for none or an index outside the list.
    const StageTargetInstance* _runTarget(const ShotInput& shot) const;
    // The rules that end the run after shot n with this result.
    void _applyEndChecks(const ShotScoreResult& result, int n);
    void _applyImportedProfiles(ProfilesExchange exchange);
    // Selects the placed target at index (clamped); nullptr without targets.
    StageTargetInstance* selectPlacedTarget(std::int64_t index);
    // Shows a Polish text of the string table in the notification bar for 4 s.
    void showNotice(const char* polishText);
    // Tells, for 4 s, that the stage file could not be written.
    void tellStageFileWriteFailure();
    // Writes the stage file after a change of the shooter's and tells of a failure.
    void persistStagesTellingFailure(std::function<void()> done);
    // The steps of the two transfers after their first dialog; transfer is held
    // until the flow ends.
    void exportStage(StageConfiguration stage, std::shared_ptr<void> transfer);
    void installScenePackage(const Json& package, const std::string& name, std::shared_ptr<void> transfer);

    Scheduler& _scheduler;
    bool _startedUp = false;
    bool _mounted = false;
    QMetaObject::Connection _calibrationListener;
    QMetaObject::Connection _laserSettingsListener;
    // Keep an unreadable history, profiles or stage file aside before the next write; file queue only.
    std::shared_ptr<UnreadableFileKeeper> _historyFileKeeper;
    std::shared_ptr<UnreadableFileKeeper> _profilesFileKeeper;
    std::shared_ptr<UnreadableFileKeeper> _stageFileKeeper;
    // The marks file is read and written on the main thread.
    std::shared_ptr<UnreadableFileKeeper> _sceneReviewFileKeeper;
    // The damaged-file notices shown so far (their Polish texts).
    std::vector<const char*> _damagedFileNotices;
};

}  // namespace tarvona
