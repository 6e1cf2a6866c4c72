#pragma once

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration/core/screen_mapping.h"
#include "app/qualification/core/qualification_model.h"
#include "app/scene/scene_frame_source.h"
#include "app/training/core/timer_settings.h"
#include "app/training/laser_control.h"
#include "app/ui/widget_key.h"
#include "engine/core/scheduler.h"

namespace tarvona {

class ArenaHistory;
class ArenaSession;
class QualificationBoardLayer;
class QualificationBriefingCard;
class QualificationControlPanel;
class QualificationTopBar;
class StartSignalFlash;
class TargetZoomStore;
class TimerAudio;
class TimerSettingsStore;
class TimerStartController;
class TrainingHud;
class TrainingProjectionPalette;
struct TrainingCenterGameContext;

// What the course screen is opened with; fixed for the life of the screen.
struct QualificationScreenInputs {
    // The camera calibration was ready when the screen opened: laser hits count only then.
    bool calibrationReady = false;
    TimerAudio* audio = nullptr;               // none: a NativeTimerAudio of the screen's own
    TimerSettingsStore* timerStore = nullptr;  // none: TimerSettingsStore::local(), owned here
    // Replaced by tests and still pictures.
    Scheduler* scheduler = nullptr;  // the stopwatch and the timers; none: the main thread's
    // none: the display's frames, or the scheduler's when it is not the main thread's
    std::function<std::unique_ptr<SceneFrameSource>()> frameSource{};
};

// The full-screen screen of the qualification course: it owns its course
// model, runs the start sequence before every stage, drives the stage clock
// from its stopwatch, takes laser and mouse shots, stores every run in the
// history "fbi_2019_sessions" and opens the run's report and its dialogs.
//
// Start-up runs in the constructor; the destructor closes in this order: the
// next-round timer, the laser panel, the previous laser tuning, the laser
// handler, the frames, the listeners, the start sequence, the running stage
// brought up to the moment of closing, the run stored as interrupted, the
// history (whose queued writes still finish). Every asynchronous step checks
// that the screen is still open and, where it acts on a run, that the run is
// still the current one. Operations refused in the current state do nothing.
// Main thread only.
class FbiQualificationScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* storageKey = "fbi_2019_sessions";
    static constexpr const char* laserSceneKey = "qualification:fbi_2019_sessions";
    static constexpr const char* laserLabel = "FBI QUALIFICATION 2019";
    static constexpr const char* settingsReadFailureText =
        "Nie udało się odczytać ustawień. Zapisz je ponownie przed startem.";
    static constexpr const char* calibrationSaveFailureText = "Nie udało się zapisać kalibracji. Spróbuj ponownie.";
    static constexpr const char* resizeStopText =
        "Zmieniono rozmiar obrazu. Przebieg przerwany — sprawdź kalibrację.";
    static constexpr double moveSeconds = 1.1;
    static constexpr double initialDistanceMeters = 2.7432;  // 3 yd
    static constexpr std::chrono::milliseconds nextRoundDelay{2000};
    // Widths of the body from which the top bar shows the "LASER" text and the calibration badge.
    static constexpr int laserTextFromWidth = 1000;
    static constexpr int badgeFromWidth = 1050;
    static constexpr int topBarHeight = 72;

    explicit FbiQualificationScreen(QualificationScreenInputs inputs, QWidget* parent = nullptr);
    // As the training centre opens it: its calibration flag, the home's timer audio and store.
    explicit FbiQualificationScreen(const TrainingCenterGameContext& context, QWidget* parent = nullptr);
    ~FbiQualificationScreen() override;

    // The state.
    bool calibrationReady() const { return _inputs.calibrationReady; }
    const TrainingTimerSettings& settings() const { return _state.settings; }
    double targetScale() const { return _state.targetScale; }
    // The current run; nullptr until the settings are read.
    QualificationModel* model() const { return _state.model.get(); }
    bool loading() const { return _state.loading; }
    bool dialogOpen() const { return _state.dialogOpen; }
    const std::optional<std::string>& error() const { return _state.error; }
    int round() const { return _state.round; }
    std::optional<int> practiceStage() const { return _state.practiceStage; }
    QSizeF sceneSize() const { return _state.sceneSize; }
    double signalAt() const { return _state.signalAt; }
    TimerSettingsStore& store() const { return *_store; }
    TimerAudio& audio() const { return *_audio; }
    ArenaHistory& history() const { return *_historyStore; }
    TimerStartController& startController() const { return *_startSequence; }
    TargetZoomStore& zoomStore();
    QWidget* tuningOverlay() const { return _state.tuningOverlay; }
    // Where the laser gate finds the scene area, START and NEXT.
    WidgetKey& sceneKey() { return _sceneKey; }
    WidgetKey& startKey() { return _startKey; }
    WidgetKey& nextKey() { return _nextKey; }

    // Derived values.
    // Seconds on the stopwatch since the screen was created.
    double now() const;
    // The board is still moving to the stage's distance (1.1 s after NEXT).
    bool moving() const;
    // The start sequence is in its voice, waiting or signalling phase.
    bool busySignal() const;
    // A started run that has not ended.
    bool locked() const;
    // The current stage's distance in metres at the target scale.
    double stageDistance() const;
    // The board at its true size clears the screen's chrome; true without a run.
    bool fits() const;
    // The rounds set for the course in the timer settings.
    int rounds() const;
    // The board's rectangle in the body, sliding from the previous distance after NEXT.
    QRectF boardRect() const;

    // The operations.
    void _fresh(bool nextRound = false);
    void _start();
    void _advance();
    void _shoot(QPointF point, const std::string& source);
    void _next();
    void _stop();
    void _save();
    void _report(const ArenaSession& session, bool confirm = false);
    void _calibrate();
    void _settings();
    void _zoom();
    void _history();
    void _toggleLaserTuning();
    void _closeLaserTuning();
    // The practice choice: -1 is the full course, 0..9 a stage.
    void choosePractice(int value);
    // "NOWY EGZAMIN" / "POWTÓRZ SERIĘ": a new run of the same choice.
    void newRun();
    // "ANULUJ SYGNAŁ".
    void cancelSignal();
    // The laser handler: a hit at a point of the calibrated picture (0..1).
    void handleLaserHit(NormalisedPoint picture);
    // The back control: leaves the screen.
    void leave();

    // The layers as built.
    QualificationBoardLayer* boardLayer() const { return _board; }
    QualificationTopBar* topBar() const { return _topBar; }
    QualificationBriefingCard* briefingCard() const { return _briefing; }
    // nullptr while there is no run or the result panel is hidden.
    TrainingHud* hud() const { return _hud; }
    QualificationControlPanel* controlPanel() const { return _panel; }

Q_SIGNALS:
    // A dialog of the screen has been opened or closed.
    void dialogOpenChanged();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct State {
        TrainingTimerSettings settings;
        double targetScale = 1;
        std::unique_ptr<QualificationModel> model;
        double signalAt = 0;
        double movedAt = -10;
        double previousDistance = initialDistanceMeters;
        QSizeF sceneSize;
        bool loading = true;
        bool dialogOpen = false;
        std::optional<std::string> error;
        int round = 1;
        std::optional<Scheduler::TimerId> nextRoundTimer;
        std::optional<int> practiceStage;
        QPointer<QWidget> tuningOverlay;  // the open laser tuning panel
        std::optional<QString> previousTuningKey;
    };

    void startUp();
    void shutDown();
    void _load();
    // The report, then, once it has closed, then (not when the report was refused).
    void reportThen(const ArenaSession& session, bool confirm, std::function<void()> then);
    // The distance calibration, then, once it has closed and its save ended, then.
    void calibrateThen(std::function<void()> then);
    void _completedRun(const std::string& modelId);
    void _changed();
    void onFrame();
    void afterFrame(std::function<void()> task);
    void armNextRound(const std::string& modelId);
    void cancelNextRound();
    void setDialogOpen(bool open);
    bool isCurrent(const std::string& modelId) const;
    bool isTopRoute() const;
    bool allowStartFire() const;

    void buildLayers();
    void buildChrome();
    void showState();
    void layOut();

    QualificationScreenInputs _inputs;
    Scheduler& _scheduler;
    Scheduler::TimePoint _created;
    State _state;
    std::unique_ptr<TimerSettingsStore> _ownStore;
    TimerSettingsStore* _store = nullptr;
    std::unique_ptr<TimerAudio> _ownAudio;
    TimerAudio* _audio = nullptr;
    std::shared_ptr<ArenaHistory> _historyStore;
    std::unique_ptr<TimerStartController> _startSequence;
    std::unique_ptr<TargetZoomStore> _zoomStore;
    std::unique_ptr<SceneFrameSource> _frames;
    std::vector<std::function<void()>> _afterFrame;
    LaserControlGate _gate;
    WidgetKey _sceneKey;
    WidgetKey _startKey;
    WidgetKey _nextKey;
    bool _open = true;

    // What the chrome was built for; a change builds it again.
    int _builtWidthClass = -1;
    TrainingHudLayout _builtHud = TrainingHudLayout::overlay;
    bool _builtWithModel = false;
    TrainingProjectionPalette* _rangePalette = nullptr;
    QWidget* _shade = nullptr;
    QualificationBoardLayer* _board = nullptr;
    TrainingProjectionPalette* _boardPalette = nullptr;
    QualificationTopBar* _topBar = nullptr;
    QualificationBriefingCard* _briefing = nullptr;
    TrainingHud* _hud = nullptr;
    QualificationControlPanel* _panel = nullptr;
    // The start signal shown instead of heard while the sound output fails.
    StartSignalFlash* _startSignal = nullptr;
};

}  // namespace tarvona
