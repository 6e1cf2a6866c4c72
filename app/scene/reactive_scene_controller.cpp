/*
 * Runs one scene from opening to closing. startUp picks the given or fallback services, builds the
 * model and starts the frames; onFrame then advances the model, while mouse and laser shots reach
 * it through pressAt and handleLaserHit. The model answers through its changed signal, and
 * _onModelChanged turns that into sounds, saves, and either a timed next round or the statistics.
 * _reset is the way from one run to the next and saves the old run first. Callbacks that may
 * arrive late hold a QPointer and test _open, which shutDown clears before it takes the parts
 * down.
 */
#include "app/scene/reactive_scene_controller.h"

#include <chrono>
#include <utility>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/laser_tuning_store.h"
#include "app/scene/reactive_scene_view.h"
#include "app/scene/scene_laser_slot.h"
#include "app/training/shot_audio.h"
#include "engine/qt_scheduler.h"

namespace tarvona {

namespace {

Scheduler& chosenScheduler(Scheduler* given) { return given ? *given : QtScheduler::mainThread(); }

// Seconds since the system clock's epoch, with microsecond steps: 1,500,000 microseconds give 1.5.
// handleLaserHit subtracts the capture time from it, so both must be read from the same clock.
double wallClockSeconds() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1e6;
}

// A default QSizeF is -1 by -1, so the scene counts as not laid out until setSceneSize has brought
// a real size.
bool laidOut(QSizeF size) { return size.width() > 0 && size.height() > 0; }

}  // namespace

// The initialisers rely on the order of the members in the class: _inputs is filled before its
// scheduler is read, and _scheduler is bound before _laserGate takes it.
ReactiveSceneController::ReactiveSceneController(ReactiveSceneInputs inputs, ReactiveSceneView& view,
                                                 QObject* parent)
    : QObject(parent),
      _inputs(std::move(inputs)),
      _view(view),
      _scheduler(chosenScheduler(_inputs.scheduler)),
      _laserGate(_scheduler) {
    startUp();
}

ReactiveSceneController::~ReactiveSceneController() { shutDown(false); }

void ReactiveSceneController::dispose() { shutDown(true); }

std::string ReactiveSceneController::_laserSceneKey() const {
    if (_inputs.laserSceneKey) return _inputs.laserSceneKey->toStdString();
    return "training:" + definition().storageKey();
}

int ReactiveSceneController::rounds() const { return _timerSettings.roundsFor(definition().storageKey()); }

// Made on first use from _settingsStore, so it may be called only after startUp has chosen that
// store.
TargetZoomStore& ReactiveSceneController::zoomStore() {
    if (!_zoomStore) _zoomStore = TargetZoomStore::forTimer(*_settingsStore);
    return *_zoomStore;
}

void ReactiveSceneController::notify() {
    if (_open) Q_EMIT changed();
}

// Start-up and shut-down -------------------------------------------------------

void ReactiveSceneController::startUp() {
    // Read before the next line replaces the active key; shutDown puts this one back.
    _previousLaserSceneKey = LaserTuningStore::activeSceneKey();
    LaserTuningStore::activate(QString::fromStdString(_laserSceneKey()));

    // Only the fallback history is marked as owned. shutDown disposes that one and leaves a
    // history that was passed in to its owner.
    _history = _inputs.history;
    if (!_history) {
        _history = ArenaHistory::local(definition().storageKey());
        _historyOwned = true;
    }

    _settingsStore = _inputs.timerStore;
    if (!_settingsStore) {
        _ownSettingsStore = TimerSettingsStore::local();
        _settingsStore = _ownSettingsStore.get();
    }

    _audio = _inputs.audio;
    if (!_audio) {
        _ownAudio = std::make_unique<NativeTimerAudio>();
        _audio = _ownAudio.get();
    }
    _startController = std::make_unique<TimerStartController>(*_audio, _scheduler);
    connect(_startController.get(), &TimerStartController::changed, this, &ReactiveSceneController::notify);

    _loadSettings();
    _history->load();

    _model = definition().createModel()();
    // The first reset comes before the signal is connected, so it does not run _onModelChanged.
    _model->reset({.awaitSignal = true, .demonstration = false});
    connect(_model.get(), &ArenaModel::changed, this, &ReactiveSceneController::_onModelChanged);

    _frameSource = makeFrameSource();
    _frameSource->start([this](std::chrono::microseconds elapsed) { onFrame(elapsed); });

    // The handler is stored outside this object, hence the QPointer rather than a bare this.
    // shutDown clears it.
    activeSceneLaserHandler() = [self = QPointer<ReactiveSceneController>(this)](NormalisedPoint picture) {
        if (self) self->handleLaserHit(picture);
    };
}

std::unique_ptr<SceneFrameSource> ReactiveSceneController::makeFrameSource() {
    if (_inputs.frameSource) return _inputs.frameSource();
    // A scene on a clock of its own (a test's or a tool's manual one) takes its frames from that clock.
    if (&_scheduler != &QtScheduler::mainThread()) return std::make_unique<SchedulerFrameSource>(_scheduler);
    return TimerFrameSource::forPrimaryScreen();
}

// Works once: the first call clears _open, so the destructor finds nothing left to do after
// dispose().
void ReactiveSceneController::shutDown(bool viewAlive) {
    if (!_open) return;
    cancelNextRound();
    // Must come while _open is still true, because notify() emits nothing on a closed scene.
    if (viewAlive) _closeLaserTuning();
    LaserTuningStore::activate(_previousLaserSceneKey);
    // The last save needs the model and the history, so it comes before either is disposed.
    _saveCurrent(true);
    // From here on late callbacks see a closed scene and return. The signals are disconnected
    // before their senders are disposed, so nothing emitted on the way down comes back here.
    _open = false;
    disconnect(_startController.get(), nullptr, this, nullptr);
    _startController->dispose();
    activeSceneLaserHandler() = nullptr;
    _frameSource->dispose();
    _afterFrame.clear();
    disconnect(_model.get(), nullptr, this, nullptr);
    _model->dispose();
    if (_historyOwned) _history->dispose();
}

// Settings --------------------------------------------------------------------

void ReactiveSceneController::_loadSettings() {
    const QPointer<ReactiveSceneController> self(this);
    // Both loads end here. After a failure the default timer settings stay in place and the
    // message is set, but loading still ends, so the scene can be used.
    const auto finish = [self](bool failed) {
        if (!self || !self->_open) return;
        if (failed) self->_message = settingsReadFailureText;
        self->_loading = false;
        self->notify();
    };
    _settingsStore->load([self, finish](TimerSettingsStore::LoadResult read) {
        if (!self || !self->_open) return;
        if (!read.settings) return finish(true);
        // The settings travel in the capture and are taken over only when the zoom has loaded too;
        // if that second read fails, they are dropped as well.
        self->zoomStore().load([self, finish, settings = *read.settings](WriteOutcome outcome) {
            if (!self || !self->_open) return;
            if (!outcome) return finish(true);
            self->_model->changeTargetScale(self->zoomStore().value(self->definition().storageKey()));
            self->_timerSettings = settings;
            finish(false);
        });
    });
}

// Frames and shots ------------------------------------------------------------

void ReactiveSceneController::setSceneSize(QSizeF size) { _sceneSize = size; }

// The frame source reports time since its start, and the step is the difference from the last
// tick: 48,000 after 32,000 microseconds gives 0.016 s. The tick moves on even without a layout,
// so the first laid-out frame does not get the whole wait as one step.
void ReactiveSceneController::onFrame(std::chrono::microseconds elapsed) {
    if (!_open) return;
    const double dt = static_cast<double>((elapsed - _lastTick).count()) / 1e6;
    _lastTick = elapsed;
    if (laidOut(_sceneSize)) _model->advance(Size{_sceneSize.width(), _sceneSize.height()}, dt);
    // What waited for this frame to be drawn.
    std::vector<std::function<void()>> waiting = std::move(_afterFrame);
    // The tasks run from a local list. One that calls afterFrame adds to the emptied member and so
    // waits for the next frame, without disturbing this loop.
    _afterFrame.clear();
    for (const auto& task : waiting) task();
}

void ReactiveSceneController::afterFrame(std::function<void()> task) { _afterFrame.push_back(std::move(task)); }

// Unlike a laser hit, a press still shoots while the laser panel is open.
void ReactiveSceneController::pressAt(QPointF point) {
    if (!_open || _guideVisible || _statisticsOpen || _dialogOpen || !laidOut(_sceneSize)) return;
    _model->shoot(Point{point.x(), point.y()}, Size{_sceneSize.width(), _sceneSize.height()});
}

// False while a training run is being played, so the gate can tell such hits from those made while
// the scene waits, has finished or is demonstrating.
bool ReactiveSceneController::allowLaserFire() const {
    if (_loading || _startController->inProgress()) return false;
    return _model->awaitSignal || _model->finishedAt.has_value() || _model->demonstration;
}

void ReactiveSceneController::handleLaserHit(NormalisedPoint picture) {
    if (!_open) return;
    CameraCalibration& calibration = CameraCalibration::instance();
    // The camera's point becomes a fraction of the scene area; a hit with no such point is
    // dropped.
    const std::optional<NormalisedPoint> point = calibration.scenePoint(picture, _sceneKey.widget());
    if (!point) return;
    if (!_inputs.calibrationReady && !calibration.mapping()) return;
    if (_guideVisible || _statisticsOpen || _dialogOpen || _laserTuningOpen || !_view.isTopmost()) return;

    const QPointer<ReactiveSceneController> self(this);
    const auto pressStartButton = [self] {
        if (self && self->_open) self->_reset({.demonstration = false});
    };
    // The gate sees the hit before the model does. When it takes the hit for the START button, the
    // hit must not count as a shot too.
    if (_laserGate.handle(pressStartButton, _startKey.widget(), allowLaserFire(), QPointF(point->x, point->y),
                          _sceneKey.widget())) {
        return;
    }
    if (!laidOut(_sceneSize)) return;
    std::optional<double> latency;
    // Without a capture time the latency stays empty instead of zero. Captured at 100.00 and
    // handled at 100.05, a hit is 0.05 s late.
    if (const std::optional<double> captured = activeSceneLaserTimestamp()) latency = wallClockSeconds() - *captured;
    const Size size{_sceneSize.width(), _sceneSize.height()};
    // Fractions become pixels: 0.5 across an 800 wide scene is 400.
    _model->shootObserved(Point{point->x * size.width, point->y * size.height}, size, latency);
}

// Model changes, saving and rounds --------------------------------------------

void ReactiveSceneController::_onModelChanged() {
    if (!_open) return;
    ArenaModel& model = *_model;
    const int shots = static_cast<int>(model.shots.size());
    // Only a growing count makes a sound. When a reset takes it from 8 to 0, nothing plays and the
    // count below starts again from 0.
    if (shots > _seenShots) {
        TrainingShotAudio::play(_timerSettings);
        if (definition().impactSound() && model.shots.back().target) {
            TrainingShotAudio::impact(_timerSettings, definition().hitSound());
        }
    }
    _seenShots = shots;

    // A finished model may notify again, so the stored run id lets each finish be handled once.
    if (!model.demonstration && model.finishedAt && _completedRunId != model.sessionId) {
        _saveCurrent();
        const std::string completed = model.sessionId;
        _completedRunId = completed;
        // With three rounds set, the ends of rounds 1 and 2 start the timer and the end of round 3
        // leads to the statistics.
        if (_round < rounds()) {
            startNextRoundTimer(completed);
        } else {
            // Queued, so that the dialog does not open from inside the model's own notification.
            // The run id is compared again because another run may have begun by then.
            afterFrame([self = QPointer<ReactiveSceneController>(this), completed] {
                if (!self || !self->_open || self->_model->sessionId != completed) return;
                if (self->_statisticsOpen || self->_dialogOpen) return;
                self->_showStatistics();
            });
        }
    }

    // Saves once for each new checkpoint number, however many notifications carry it.
    if (!model.demonstration && model.checkpointVersion() != _lastCheckpoint) {
        _lastCheckpoint = model.checkpointVersion();
        _history->save(model.snapshot());
    }
}

void ReactiveSceneController::startNextRoundTimer(const std::string& completedRun) {
    cancelNextRound();
    const QPointer<ReactiveSceneController> self(this);
    _nextRoundTimer = _scheduler.singleShot(nextRoundDelay, [self, completedRun] {
        if (!self) return;
        // The timer has fired, so its id is forgotten before _reset would try to cancel it.
        self->_nextRoundTimer.reset();
        if (!self->_open || self->_model->sessionId != completedRun) return;
        if (self->_statisticsOpen || self->_dialogOpen || self->_guideVisible) return;
        // Counted up here, and nextRound keeps _reset from setting it back to 1.
        ++self->_round;
        self->_reset({.demonstration = false, .nextRound = true});
    });
}

void ReactiveSceneController::cancelNextRound() {
    if (_nextRoundTimer) _scheduler.cancel(*_nextRoundTimer);
    _nextRoundTimer.reset();
}

void ReactiveSceneController::_saveCurrent(bool interrupted) {
    if (_model->demonstration) return;
    const ArenaSession session = _model->snapshot({.interrupted = interrupted});
    // A run without results leaves no entry in the history.
    if (session.hasResults()) _history->save(session);
}

void ReactiveSceneController::_reset(const SceneResetOptions& options) {
    if (!_open || _statisticsOpen || _dialogOpen || _loading) return;
    cancelNextRound();
    if (!options.nextRound) _round = 1;
    _startController->cancel();
    // The old run has to be saved before the model's reset replaces it.
    _saveCurrent(true);
    _lastCheckpoint = 0;
    const bool demonstration = options.demonstration.value_or(_model->demonstration);
    _model->reset({.awaitSignal = !demonstration, .demonstration = demonstration, .motion = options.motion});
    if (!demonstration && options.arm) {
        const QPointer<ReactiveSceneController> self(this);
        // The run stays waiting until the start sequence calls back; only then does beginOnSignal
        // set it going.
        _startController->start(_timerSettings, [self] {
            if (!self || !self->_open || self->_statisticsOpen || self->_dialogOpen) return;
            self->_model->beginOnSignal();
        });
    }
    notify();
}

// Cancelling a start leaves the model waiting for its signal. A model that waits with no start in
// progress is not paused at all.
void ReactiveSceneController::_togglePause() {
    if (!_open || _statisticsOpen || _dialogOpen || _guideVisible) return;
    if (_startController->inProgress()) {
        _startController->cancel();
    } else if (!_model->awaitSignal) {
        _model->togglePause();
    }
}

}  // namespace tarvona
