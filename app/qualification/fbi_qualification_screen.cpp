/*
 * Runs the qualification course on screen. A frame source calls onFrame(), which advances the
 * model by the scheduler's clock, updates the display and then runs queued tasks. A start goes
 * through calibration if needed and then the start sequence, whose signal is time zero for the
 * stage; shots come in through _shoot(), and a completed run opens its report and may arm another
 * round. The dialogs share one dialogOpen flag, which holds off starts and shots. Callbacks may
 * arrive after the screen has closed or the run was replaced, so they check a QPointer, _open or
 * the model's id first.
 */
#include "app/qualification/fbi_qualification_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/laser_tuning_overlay.h"
#include "app/ui/collapsible_section.h"
#include "app/calibration/laser_tuning_panel.h"
#include "app/calibration/laser_tuning_store.h"
#include "app/qualification/core/qit99_geometry.h"
#include "app/qualification/qualification_history_dialog.h"
#include "app/qualification/qualification_report.h"
#include "app/scene/arena_history.h"
#include "app/scene/scene_laser_slot.h"
#include "app/scene/training_center_games.h"
#include "app/training/distance_calibration.h"
#include "app/training/shot_audio.h"
#include "app/training/target_zoom.h"
#include "app/training/target_zoom_dialog.h"
#include "app/training/timer_settings.h"
#include "app/training/timer_settings_view.h"
#include "app/training/timer_start.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/qt_scheduler.h"

namespace tarvona {

namespace {

constexpr double metresPerYard = 0.9144;

Scheduler& chosenScheduler(Scheduler* given) { return given ? *given : QtScheduler::mainThread(); }

bool laidOut(QSizeF size) { return size.width() > 0 && size.height() > 0; }

// A control the laser can press: one that is shown. A hidden button keeps its
// last geometry, and a hit there belongs to the scene.
const QWidget* shownControl(const QWidget* control) { return control && control->isVisible() ? control : nullptr; }

Size sizeOf(QSizeF size) { return Size{size.width(), size.height()}; }

}  // namespace

FbiQualificationScreen::FbiQualificationScreen(const TrainingCenterGameContext& context, QWidget* parent)
    : FbiQualificationScreen(QualificationScreenInputs{.calibrationReady = context.calibrationReady,
                                                       .audio = context.timerAudio,
                                                       .timerStore = context.timerStore,
                                                       .scheduler = context.scheduler},
                             parent) {}

FbiQualificationScreen::FbiQualificationScreen(QualificationScreenInputs inputs, QWidget* parent)
    : QWidget(parent),
      _inputs(std::move(inputs)),
      _scheduler(chosenScheduler(_inputs.scheduler)),
      _created(_scheduler.now()),
      _gate(_scheduler) {
    // A store or audio from the inputs is borrowed and must outlive the screen; otherwise the
    // screen owns a local one and the plain pointer refers to that. Both are set before the start
    // controller, which takes *_audio, and before startUp(), which reads the store.
    _store = _inputs.timerStore;
    if (!_store) {
        _ownStore = TimerSettingsStore::local();
        _store = _ownStore.get();
    }
    _audio = _inputs.audio;
    if (!_audio) {
        _ownAudio = std::make_unique<NativeTimerAudio>();
        _audio = _ownAudio.get();
    }
    _historyStore = ArenaHistory::local(storageKey);
    _startSequence = std::make_unique<TimerStartController>(*_audio, _scheduler);
    buildLayers();
    startUp();
}

FbiQualificationScreen::~FbiQualificationScreen() { shutDown(); }

TargetZoomStore& FbiQualificationScreen::zoomStore() {
    // Made on first use, when _store is already chosen; loading and the zoom dialog then share the
    // same instance.
    if (!_zoomStore) _zoomStore = TargetZoomStore::forTimer(*_store);
    return *_zoomStore;
}

// Derived values ----------------------------------------------------------------

double FbiQualificationScreen::now() const {
    // Seconds since the screen was made, so 1,500,000 microseconds read as 1.5. movedAt and
    // signalAt are moments on this same scale.
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(_scheduler.now() - _created);
    return static_cast<double>(elapsed.count()) / 1'000'000.0;
}

bool FbiQualificationScreen::moving() const { return now() - _state.movedAt < moveSeconds; }

bool FbiQualificationScreen::busySignal() const { return _startSequence->inProgress(); }

// True for a started run that has neither completed nor been interrupted, so the reviews between
// stages count too. Calibration, settings, zoom and history refuse to open while it holds; the
// first three can replace the model.
bool FbiQualificationScreen::locked() const {
    const QualificationModel* model = _state.model.get();
    return model && model->started() && model->phase() != QualificationPhase::complete &&
           model->phase() != QualificationPhase::interrupted;
}

// The distance in metres for which the board is drawn. Dividing by the scale treats an enlarged
// target as a nearer one: 3 yd is 2.7432 m, and at scale 1.1 it becomes about 2.494 m. Until a
// model exists, the first stage of the course counts.
double FbiQualificationScreen::stageDistance() const {
    const int yards = _state.model ? _state.model->stage().yards : qualificationCourse()[0].yards;
    return yards * metresPerYard / _state.targetScale;
}

bool FbiQualificationScreen::fits() const {
    if (!_state.model) return true;
    return Qit99Geometry::fits(sizeOf(_state.sceneSize), _state.settings, stageDistance());
}

int FbiQualificationScreen::rounds() const { return _state.settings.roundsFor(storageKey); }

QRectF FbiQualificationScreen::boardRect() const {
    if (!_state.model) return {};
    const Size scene = sizeOf(_state.sceneSize);
    const Rect current = Qit99Geometry::board(scene, _state.model->settings(), stageDistance());
    // previousDistance is stored without the scale, so it is divided here just as stageDistance()
    // does for the current one. Both ends of the slide then use the same scale.
    const Rect from = Qit99Geometry::board(scene, _state.model->settings(), _state.previousDistance / _state.targetScale);
    const double x = std::clamp((now() - _state.movedAt) / moveSeconds, 0.0, 1.0);
    // Cubic ease in and out.
    const double t = x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2;
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return QRectF(QPointF(mix(from.left, current.left), mix(from.top, current.top)),
                  QPointF(mix(from.right, current.right), mix(from.bottom, current.bottom)));
}

// Ties a late callback to the run it was made for: _fresh() may have put another model in place
// while a report, a timer or a start sequence was pending.
bool FbiQualificationScreen::isCurrent(const std::string& modelId) const {
    return _open && _state.model && _state.model->id() == modelId;
}

namespace {

// The route stack's top screen is the screen itself or the page it is shown in.
bool onTopOfRoutes(const RouteStack& routes, const QWidget* screen) {
    const QWidget* top = routes.top();
    return top && (top == screen || top->isAncestorOf(screen));
}

}  // namespace

bool FbiQualificationScreen::isTopRoute() const {
    const TarvonaSystemApp* root = TarvonaSystemApp::of(this);
    if (!root) return isVisible();
    return onTopOfRoutes(*root->routes(), this);
}

// Pops only when this screen is on top and another route lies below it, so the stack is not
// emptied from here and a page covering the screen is not popped by mistake. Without an app root
// the widget closes itself.
void FbiQualificationScreen::leave() {
    TarvonaSystemApp* root = TarvonaSystemApp::of(this);
    if (root && onTopOfRoutes(*root->routes(), this) && root->routes()->depth() > 1) {
        root->routes()->pop();
    } else if (!root) {
        QWidget::close();
    }
}

// Start-up and closing ----------------------------------------------------------

void FbiQualificationScreen::startUp() {
    // Read before activate() replaces it, because shutDown() has to put the earlier key back.
    _state.previousTuningKey = LaserTuningStore::activeSceneKey();
    LaserTuningStore::activate(QString::fromLatin1(laserSceneKey));

    connect(_startSequence.get(), &TimerStartController::changed, this, &FbiQualificationScreen::_changed);
    connect(_historyStore.get(), &ArenaHistory::changed, this, &FbiQualificationScreen::_changed);

    // A scheduler other than the main thread's also drives the frames, so frames and now() follow
    // the same clock.
    if (_inputs.frameSource) {
        _frames = _inputs.frameSource();
    } else if (&_scheduler != &QtScheduler::mainThread()) {
        _frames = std::make_unique<SchedulerFrameSource>(_scheduler);
    } else {
        _frames = TimerFrameSource::forPrimaryScreen();
    }
    _frames->start([this](std::chrono::microseconds) { onFrame(); });

    // The handler is kept outside the screen, hence the QPointer in it; shutDown() clears it.
    activeSceneLaserHandler() = [self = QPointer<FbiQualificationScreen>(this)](NormalisedPoint picture) {
        if (self) self->handleLaserHit(picture);
    };
    _load();
}

// Reads the timer settings and then the zoom scale, one after the other, since the zoom store is
// built on the settings store. If either fails, finish() still builds a model from what has been
// read so far and ends the loading state. The error it sets then keeps a run from starting until a
// saved calibration or settings dialog clears it.
void FbiQualificationScreen::_load() {
    const QPointer<FbiQualificationScreen> self(this);
    const auto finish = [self](bool failed) {
        if (!self || !self->_open) return;
        if (failed) self->_state.error = settingsReadFailureText;
        self->_state.model = std::make_unique<QualificationModel>(self->_state.settings, self->_state.targetScale);
        self->_state.loading = false;
        self->buildChrome();
        self->_historyStore->load();
    };
    _store->load([self, finish](TimerSettingsStore::LoadResult read) {
        if (!self || !self->_open) return;
        if (!read.settings) return finish(true);
        self->_state.settings = *read.settings;
        self->zoomStore().load([self, finish](WriteOutcome outcome) {
            if (!self || !self->_open) return;
            if (!outcome) return finish(true);
            self->_state.targetScale = self->zoomStore().value(storageKey);
            finish(false);
        });
    });
}

// The order matters. Signals are disconnected before the start sequence is disposed of, so it
// cannot call back into the display. The clock is brought up to now before interrupt(), so the
// last stage counts its time up to the closing and not just to the last frame. The save comes
// after the interrupt and before the history is disposed of. The _open check turns a second call,
// such as the destructor's, into nothing.
void FbiQualificationScreen::shutDown() {
    if (!_open) return;
    cancelNextRound();
    _closeLaserTuning();
    LaserTuningStore::activate(_state.previousTuningKey);
    activeSceneLaserHandler() = nullptr;
    _frames->dispose();
    _afterFrame.clear();
    disconnect(_startSequence.get(), nullptr, this, nullptr);
    disconnect(_historyStore.get(), nullptr, this, nullptr);
    _startSequence->dispose();
    if (QualificationModel* model = _state.model.get(); model && model->phase() == QualificationPhase::running) {
        model->advanceTo(now() - _state.signalAt);
    }
    _open = false;
    if (_state.model) _state.model->interrupt();
    _save();
    // The history's queued writes hold it until they have run.
    _historyStore->dispose();
}

// Frames ------------------------------------------------------------------------

void FbiQualificationScreen::onFrame() {
    if (!_open) return;
    _advance();
    showState();
    // The queue is taken out before the loop, so a task that queues another does not change the
    // vector being walked; the new one waits for the next frame.
    std::vector<std::function<void()>> waiting = std::move(_afterFrame);
    _afterFrame.clear();
    for (const auto& task : waiting) task();
}

void FbiQualificationScreen::afterFrame(std::function<void()> task) { _afterFrame.push_back(std::move(task)); }

void FbiQualificationScreen::_changed() {
    if (_open) showState();
}

void FbiQualificationScreen::setDialogOpen(bool open) {
    _state.dialogOpen = open;
    Q_EMIT dialogOpenChanged();
}

// The run -----------------------------------------------------------------------

void FbiQualificationScreen::_fresh(bool nextRound) {
    cancelNextRound();
    // Only the timer of armNextRound() keeps the round count. A new run after a change of
    // settings, scale, calibration or practice stage begins again at round 1.
    if (!nextRound) _state.round = 1;
    if (_state.model) {
        _state.model->interrupt();
        _save();
    }
    _state.model = std::make_unique<QualificationModel>(_state.settings, _state.targetScale, _state.practiceStage);
    _state.previousDistance = _state.model->stage().yards * metresPerYard;
    // now() starts at 0, so -10 places the last move at least ten seconds back and the new run
    // begins without a slide. This holds as long as moveSeconds is not above 10.
    _state.movedAt = -10;
}

// Conditions are checked on the press and again in begin, because a calibration may come between
// them and may end without a measurement. begin reads the model's id only then, since a saved
// calibration replaces the model. Stage time counts from the callback of the start sequence, not
// from the press.
void FbiQualificationScreen::_start() {
    if (!_open || _state.loading || _state.dialogOpen || busySignal() || moving()) return;
    if (!_state.model || _state.model->phase() != QualificationPhase::briefing) return;
    const QPointer<FbiQualificationScreen> self(this);
    const auto begin = [self] {
        if (!self || !self->_open || !self->_state.settings.distanceCalibrated) return;
        if (self->_state.dialogOpen || self->_state.error || !self->fits() || !self->_state.model) return;
        const std::string started = self->_state.model->id();
        self->_startSequence->start(self->_state.settings, [self, started] {
            if (!self || self->_state.dialogOpen || !self->isCurrent(started)) return;
            self->_state.signalAt = self->now();
            self->_state.model->beginOnSignal();
            self->_save();
            self->_changed();
        });
    };
    if (!_state.settings.distanceCalibrated) {
        calibrateThen(begin);
    } else {
        begin();
    }
}

// Called by frames, shots and _stop(), so the stage time is current whichever comes first. Past
// the second phase check the stage has just ended; later calls return at the first check, so the
// save and the beep happen once per stage.
void FbiQualificationScreen::_advance() {
    QualificationModel* model = _state.model.get();
    if (!model || model->phase() != QualificationPhase::running) return;
    model->advanceTo(now() - _state.signalAt);
    if (model->phase() == QualificationPhase::running) return;
    _save();
    // The end of the stage: one beep at once, without the voice.
    TrainingTimerSettings endBeep = _state.settings;
    endBeep.voice = false;
    endBeep.randomDelay = false;
    endBeep.fixedDelay = 0;
    // The beep goes through the start sequence with an empty callback, so no stage begins from it.
    // _next() cancels whatever is left of it.
    _startSequence->start(endBeep, [] {});
    // Only the call that ended the course opens its report, once.
    if (model->phase() == QualificationPhase::complete) {
        afterFrame([self = QPointer<FbiQualificationScreen>(this), id = model->id()] {
            if (self && self->_open) self->_completedRun(id);
        });
    }
}

void FbiQualificationScreen::_completedRun(const std::string& modelId) {
    if (!isCurrent(modelId)) return;
    const QPointer<FbiQualificationScreen> self(this);
    // The next round is armed when the report closes, not when the course ends. With three rounds
    // set, rounds 1 and 2 arm another and round 3 does not.
    reportThen(_state.model->snapshot(), true, [self, modelId] {
        if (!self || !self->isCurrent(modelId) || self->_state.round >= self->rounds()) return;
        self->armNextRound(modelId);
    });
}

void FbiQualificationScreen::armNextRound(const std::string& modelId) {
    cancelNextRound();
    const QPointer<FbiQualificationScreen> self(this);
    _state.nextRoundTimer = _scheduler.singleShot(nextRoundDelay, [self, modelId] {
        if (!self) return;
        // The timer has fired, so its handle is dropped before _fresh() could try to cancel it.
        // The round is raised first because _fresh(true) keeps the count, and _start() then works
        // on the new model. If a dialog is open at this moment, the round is not started and the
        // timer is not armed again.
        self->_state.nextRoundTimer.reset();
        if (self->_state.dialogOpen || !self->isCurrent(modelId)) return;
        ++self->_state.round;
        self->_fresh(true);
        self->_start();
        self->_changed();
    });
}

void FbiQualificationScreen::cancelNextRound() {
    if (_state.nextRoundTimer) _scheduler.cancel(*_state.nextRoundTimer);
    _state.nextRoundTimer.reset();
}

void FbiQualificationScreen::_next() {
    QualificationModel* model = _state.model.get();
    if (!_open || !model || model->phase() != QualificationPhase::review) return;
    _startSequence->cancel();
    // Must be read before nextStage(), after which stage() is already the new one and the board
    // would slide from its new place to the same place.
    _state.previousDistance = model->stage().yards * metresPerYard;
    model->nextStage();
    _state.movedAt = now();
    _changed();
}

void FbiQualificationScreen::_stop() {
    if (!_open || !_state.model) return;
    cancelNextRound();
    _startSequence->cancel();
    // A stage whose limit has passed since the last frame ends by its limit here, before the run
    // is interrupted.
    _advance();
    QualificationModel& model = *_state.model;
    model.interrupt();
    _save();
    _changed();
    if (model.started()) _report(model.snapshot());
}

void FbiQualificationScreen::_save() {
    // A run that never got its start signal leaves no entry in the history.
    if (_state.model && _state.model->started()) _historyStore->save(_state.model->snapshot());
}

void FbiQualificationScreen::newRun() {
    if (!_open || _state.loading) return;
    _startSequence->cancel();
    _fresh();
    _changed();
}

void FbiQualificationScreen::cancelSignal() { _startSequence->cancel(); }

void FbiQualificationScreen::choosePractice(int value) {
    if (!_open || _state.loading) return;
    // Values 0 to 9 are stage indexes, so 3 practises the fourth stage; any other value, such as
    // -1, selects the full course.
    _state.practiceStage = value >= 0 && value <= 9 ? std::optional<int>(value) : std::nullopt;
    _fresh();
    _changed();
}

// Shots -------------------------------------------------------------------------

void FbiQualificationScreen::_shoot(QPointF point, const std::string& source) {
    if (!_open || _state.dialogOpen || _state.loading || !laidOut(_state.sceneSize)) return;
    // Time is advanced before the shot is offered, so the model judges it against the present
    // moment and not against the last frame.
    _advance();
    QualificationModel* model = _state.model.get();
    if (!model) return;
    const Rect board = Qit99Geometry::board(sizeOf(_state.sceneSize), model->settings(), stageDistance());
    // The model takes fractions of the board: with the left edge at 100 and a width of 400, x =
    // 300 becomes 0.5. A point beside the board falls below 0 or above 1 and is still passed on. A
    // shot the model refuses makes no sound and is not saved.
    const Point onBoard{(point.x() - board.left) / board.width(), (point.y() - board.top) / board.height()};
    if (!model->shoot(onBoard, source)) return;
    TrainingShotAudio::play(_state.settings);
    _save();
    _changed();
}

bool FbiQualificationScreen::allowStartFire() const {
    // False while the distance is not calibrated, a case in which _start() itself would open the
    // calibration dialog.
    return !busySignal() && !moving() && _state.settings.distanceCalibrated && !_state.error && fits();
}

// Maps the camera's point into the scene and drops it if there is no mapping. Start is tried
// first, then Next, and only a hit that neither gate call takes goes on as a shot, so a press on a
// button is not scored as well. The tuning overlay or a page on top of the screen holds hits back.
void FbiQualificationScreen::handleLaserHit(NormalisedPoint picture) {
    if (!_open) return;
    const std::optional<NormalisedPoint> point =
        CameraCalibration::instance().scenePoint(picture, _sceneKey.widget());
    if (!point) return;
    if (!_inputs.calibrationReady || _state.dialogOpen || _state.loading || _state.tuningOverlay || !isTopRoute()) {
        return;
    }
    const QPointer<FbiQualificationScreen> self(this);
    const QPointF at(point->x, point->y);
    if (_gate.handle([self] { if (self) self->_start(); }, shownControl(_startKey.widget()), allowStartFire(), at,
                     _sceneKey.widget())) {
        return;
    }
    if (_gate.handle([self] { if (self) self->_next(); }, shownControl(_nextKey.widget()), !busySignal(), at,
                     _sceneKey.widget())) {
        return;
    }
    // The mapped point is a fraction of the scene, while _shoot() expects scene units: 0.5 across
    // a scene 1200 wide is 600.
    _shoot(QPointF(point->x * _state.sceneSize.width(), point->y * _state.sceneSize.height()), "laser");
}

// Dialogs -----------------------------------------------------------------------

void FbiQualificationScreen::_report(const ArenaSession& session, bool confirm) { reportThen(session, confirm, {}); }

// Shows the report and runs then after it closes. If another dialog is open it returns at once,
// and then is not called. The confirmation callback is given only for a complete session, and it
// changes the model only while that same run is current.
void FbiQualificationScreen::reportThen(const ArenaSession& session, bool confirm, std::function<void()> then) {
    if (!_open || _state.dialogOpen) return;
    setDialogOpen(true);
    const QPointer<FbiQualificationScreen> self(this);
    QualificationReport::Confirm onConfirm;
    if (confirm && session.status() == "complete") {
        onConfirm = [self, id = session.id()](bool confirmed) {
            if (!self || !self->isCurrent(id)) return;
            self->_state.model->setProceduresConfirmed(confirmed);
            self->_save();
        };
    }
    const auto closed = [self, then = std::move(then)] {
        if (!self || !self->_open) return;
        self->setDialogOpen(false);
        self->_changed();
        if (then) then();
    };
    // A report that could not be shown calls nothing back, so closed() runs here; otherwise
    // dialogOpen would stay set and block starts and shots.
    if (!showQualificationReport(this, session, std::move(onConfirm), closed)) closed();
}

void FbiQualificationScreen::_calibrate() { calibrateThen({}); }

// Runs then after the dialog whether or not a distance was measured, so the caller has to check
// the result itself. A measurement takes effect only once the store has saved it: the run is then
// rebuilt for the new geometry. A failed save keeps the old settings and sets the error.
void FbiQualificationScreen::calibrateThen(std::function<void()> then) {
    if (!_open || locked() || _state.dialogOpen) return;
    _startSequence->cancel();
    setDialogOpen(true);
    const QPointer<FbiQualificationScreen> self(this);
    const auto finish = [self, then] {
        if (!self || !self->_open) return;
        self->setDialogOpen(false);
        self->_changed();
        if (then) then();
    };
    const auto done = [self, finish](std::optional<TrainingTimerSettings> measured) {
        if (!self || !self->_open) return;
        if (!measured) return finish();
        self->_store->save(*measured, [self, finish, measured = *measured](WriteOutcome outcome) {
            if (!self || !self->_open) return;
            if (outcome) {
                self->_state.settings = measured;
                self->_state.error.reset();
                self->_fresh();
            } else {
                self->_state.error = calibrationSaveFailureText;
            }
            finish();
        });
    };
    if (!DistanceCalibrationDialog::open(this, _state.settings, this, done)) finish();
}

void FbiQualificationScreen::_settings() {
    if (!_open || locked() || _state.dialogOpen || _state.loading) return;
    // A round waiting on its timer is dropped, so it cannot begin with the settings about to be
    // edited.
    cancelNextRound();
    _startSequence->cancel();
    setDialogOpen(true);
    const QPointer<FbiQualificationScreen> self(this);
    const auto done = [self](std::optional<TrainingTimerSettings> saved) {
        if (!self || !self->_open) return;
        if (saved) {
            self->_state.settings = *saved;
            self->_state.error.reset();
            self->_fresh();
        }
        self->setDialogOpen(false);
        self->_changed();
    };
    if (!TimerSettingsDialog::open(this, _state.settings, *_store, *_audio, storageKey, this, done)) {
        done(std::nullopt);
    }
}

void FbiQualificationScreen::_zoom() {
    if (!_open || locked() || _state.dialogOpen || _state.loading) return;
    _startSequence->cancel();
    setDialogOpen(true);
    _changed();
    const QPointer<FbiQualificationScreen> self(this);
    const auto done = [self](std::optional<double> scale) {
        if (!self || !self->_open) return;
        // An unchanged scale keeps the present run; a new one needs a new model, because the model
        // is built with its scale.
        if (scale && *scale != self->_state.targetScale) {
            self->_state.targetScale = *scale;
            self->_fresh();
        }
        self->setDialogOpen(false);
        self->_changed();
    };
    if (!showTargetZoom(this, storageKey, zoomStore(), _state.targetScale, done, true)) done(std::nullopt);
}

void FbiQualificationScreen::_history() {
    if (!_open || _state.dialogOpen || locked() || busySignal()) return;
    // Set before the history is read, so no run can start and no second dialog can open while the
    // records load.
    setDialogOpen(true);
    const QPointer<FbiQualificationScreen> self(this);
    const auto closed = [self] {
        if (!self || !self->_open) return;
        self->setDialogOpen(false);
        self->_changed();
    };
    _historyStore->load([self, closed] {
        if (!self || !self->_open) return;
        if (!showQualificationHistory(self, self->_historyStore, closed)) closed();
    });
}

void FbiQualificationScreen::_toggleLaserTuning() {
    if (!_open) return;
    if (_state.tuningOverlay) return _closeLaserTuning();
    const QPointer<FbiQualificationScreen> self(this);
    _state.tuningOverlay = openLaserTuningPanel(this, laserSceneKey, laserLabel, [self] {
        if (self) self->_closeLaserTuning();
    });
    _changed();
}

void FbiQualificationScreen::_closeLaserTuning() {
    // A second call finds no overlay and does nothing, so the panel's own callback, the toggle and
    // shutDown() may each call this.
    if (!_state.tuningOverlay) return;
    closeLaserTuningPanel(_state.tuningOverlay);
    _state.tuningOverlay = nullptr;
    _changed();
}

// Layout ------------------------------------------------------------------------

void FbiQualificationScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSizeF previous = _state.sceneSize;
    const QSizeF current(size());
    // The first layout has no earlier size and stops nothing; later a real change of size ends
    // only a locked run.
    if (laidOut(previous) && current != previous && locked()) {
        // The board's true size no longer holds: the run stops after this frame.
        afterFrame([self = QPointer<FbiQualificationScreen>(this)] {
            if (!self || !self->_open) return;
            self->_state.error = resizeStopText;
            self->_stop();
        });
    }
    _state.sceneSize = current;
    layOut();
    showState();
}

}  // namespace tarvona
