// The live run: its start, clock, timers, end, rounds and repeat breaks.
#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <memory>

#include "app/calibration/platform_camera_channel.h"
#include "app/l10n/app_language.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/run_target_sets.h"
#include "app/stage/core/stage_sound_names.h"
#include "app/stage/core/target_scoring_engine.h"
#include "app/scene/scene_session_dialog.h"
#include "app/main/trainer_home.h"
#include "app/stage/core/target_alpha_mask.h"
#include "engine/core/text_units.h"
#include "app/training/distance_calibration.h"
#include "app/training/native_command_audio.h"
#include "app/training/timer_settings.h"
#include "app/training/timer_start.h"
#include "engine/core/checked_convert.h"
#include "engine/core/letter_case.h"
#include "engine/core/seeded_random.h"

namespace tarvona {

namespace {

using std::chrono::milliseconds;

// 80 ms gives about twelve refreshes a second.
constexpr milliseconds tickInterval{80};
// Caps only the pause between repeats of one run; the break between rounds is not cut.
constexpr milliseconds longestRepeatBreak{30'000};
constexpr const char* endOfTimeFeature = "Koniec czasu beep";

// The statuses of a run that ended by its own rules; any other ending interrupts it.
bool isCompleteStatus(const QString& status) {
    // _stopTraining compares its status text with these word for word. A text changed at a caller
    // but not here would store the run as interrupted and stop the next round from being
    // scheduled.
    static const QStringList complete{
        QStringLiteral("koniec czasu"), QStringLiteral("seria zakończona"), QStringLiteral("wszystkie cele trafione"),
        QStringLiteral("no-shoot"),     QStringLiteral("pudło - koniec"),   QStringLiteral("zaliczony"),
        QStringLiteral("niezaliczony")};
    return complete.contains(status);
}

// seconds × 1000 as a delay: a negative value fires at once and one beyond every
// timer's range waits the longest the scheduler can.
milliseconds delayOfSeconds(double seconds) { return milliseconds(clampRound<std::int64_t>(seconds * 1000.0)); }

// A stage's targets, or the one default target when it has none.
std::vector<StageTargetInstance> targetsOrDefault(std::vector<StageTargetInstance> targets) {
    if (targets.empty()) targets.push_back(StageTargetInstance{});
    return targets;
}

// One start of a run, from the timer settings to the start sequence. Each step
// goes on only while the home is mounted and the start's generation is current.
struct RunStart : std::enable_shared_from_this<RunStart> {
    // Held weakly, because the home may be destroyed while a step waits for its callback.
    QPointer<TrainerHome> home;
    // Set by _startTraining and taken again in arm, where cancelling the old timers moves the
    // home's number on.
    std::int64_t generation = 0;
    // Filled once the settings are loaded; the later steps work on this copy and not on the home's
    // scenario.
    StageConfiguration stage;

    // Each stop, reset or newer start goes through cancelRunTimers, which raises _runGeneration. A
    // callback that was waiting since before then finds a different number and does nothing.
    bool current() const { return home && home->mounted() && home->_runGeneration == generation; }

    // The start ends here simply because no further step is called. It is used only before arm, so
    // _running has not been set yet and there is nothing to undo.
    void fail(const char* status) {
        if (!current()) return;
        home->_statusText = QString::fromUtf8(status);
        Q_EMIT home->changed();
    }

    // The steps chain through callbacks: settings, station, masks, arm, start sequence. Each
    // callback holds a shared pointer to this object, which is what keeps it alive between the
    // steps.
    void readSettings() {
        auto self = shared_from_this();
        home->timerStore().load([self](TimerSettingsStore::LoadResult result) {
            if (!self->current()) return;
            if (!result.settings) return self->fail(TrainerHome::timerSettingsFailureText);
            self->home->_timerSettings = std::move(*result.settings);
            self->stage = self->home->_activeScenario();
            self->measureStation();
        });
    }

    void measureStation() {
        // The distance matters only to targets with a physical diameter, so one such target is
        // enough to ask for the measurement, and a stage without them starts uncalibrated.
        const bool needsMeasurement =
            std::any_of(stage.targets.begin(), stage.targets.end(),
                        [](const StageTargetInstance& target) { return target.physicalDiameterMeters.has_value(); });
        if (!needsMeasurement || home->_timerSettings.distanceCalibrated) return preloadMask(0);
        auto self = shared_from_this();
        auto measured = [self](std::optional<TrainingTimerSettings> settings) {
            if (!self->current()) return;
            if (!settings) return self->fail("Wymagany pomiar stanowiska");
            self->home->timerStore().save(*settings);
            self->home->_timerSettings = std::move(*settings);
            self->preloadMask(0);
        };
        if (!DistanceCalibrationDialog::open(qobject_cast<QWidget*>(home->parent()), home->_timerSettings, home,
                                             measured)) {
            measured(std::nullopt);  // nowhere to ask: the station stays unmeasured
        }
    }

    // Loads one image at a time. The loop returns as soon as a load begins, and the callback
    // enters it again at the next index; when no target is left, the run is armed. With three
    // targets of which the middle one has no image, the calls are preloadMask(0), preloadMask(1),
    // which skips to 2 and loads it, and preloadMask(3), which arms.
    void preloadMask(std::size_t index) {
        for (; index < stage.targets.size(); ++index) {
            const TargetTypeDefinition& type = catalogueEntry(home->_targetTypes, stage.targets[index].targetTypeIndex);
            const auto source = TargetScoringEngine::imageSource(type.kind, type.imageSource);
            if (!source) continue;
            auto self = shared_from_this();
            TargetAlphaMask::load(*source, home, [self, index](const std::optional<std::string>& error) {
                if (!self->current()) return;
                if (error) return self->fail("Nie udało się wczytać grafiki celu");
                self->preloadMask(index + 1);
            });
            return;
        }
        arm();
    }

    // Puts the home into a fresh run that is running but not yet live: the clock stands still
    // until _beginLiveRun. The counters, hits and reveal times of the last run must be gone before
    // the first changed signal shows the new one.
    void arm() {
        TrainerHome& h = *home;
        // Only a copy is moved about, so the stage keeps its own target positions for the next
        // run.
        std::vector<StageTargetInstance> targets =
            stage.randomizeTargets ? h._randomizedTargets(stage.targets) : stage.targets;
        h._running = true;
        h._panelOpen = false;
        h._panelSection.reset();
        h._clockStartedAt.reset();
        h._elapsedBeforeClock = 0;
        h._live = false;
        h._shots.clear();
        h._score = 0;
        h._shotCount = 0;
        h._missCount = 0;
        h._lastSpokenInstruction.reset();
        h._statusText = QStringLiteral("przygotowanie");
        // Set before the reactive and visible targets, which are worked out from this list and
        // refer to it by index.
        h._stageTargets = targetsOrDefault(std::move(targets));
        h._clearedTargets.clear();
        h._targetHitCounts.clear();
        h._activeReactiveTargets = h._initialReactiveTargets(stage, h._stageTargets);
        h._revealTimes.clear();
        // Targets active from the start count as revealed at second 0.
        for (int index : h._activeReactiveTargets) h._revealTimes[index] = 0.0;
        h._visibleTargets = h._visibleTargetIndexesForElapsed(0);
        h._selectedStageTargetIndex = 0;
        h._sessionSaved = false;
        h._sessionStatus = QStringLiteral("interrupted");
        // The id of the new run; currentRunRecord later finds the stored session by it.
        h._sessionId = recordTimeText(recordTimeNow());
        Q_EMIT h.changed();

        // The cancel raises _runGeneration, which would make this very start look stale, so the
        // new number is taken right after it. If the start held 7, the cancel makes it 8 and
        // generation becomes 8.
        h.cancelRunTimers(true);
        generation = h._runGeneration;
        if (stage.speakTargetInstructions && h._timerSettings.voice) {
            auto self = shared_from_this();
            // The start sequence waits for the spoken instruction, so the two do not talk over
            // each other.
            h._speakCurrentStepInstruction([self] {
                if (self->current()) self->startSequence();
            });
            return;
        }
        startSequence();
    }

    void startSequence() {
        QPointer<TrainerHome> owner = home;
        // The callback holds only the home, not this object, and goes on only while the run armed
        // above is still marked as running.
        home->_trainingStart->start(home->_timerSettings, [owner] {
            if (owner && owner->mounted() && owner->_running) owner->_beginLiveRun();
        });
    }
};

}  // namespace

// Starts a run from the beginning, or the next round of a series when continuingRound is set; only
// the round break passes it, having set _roundNumber itself.
void TrainerHome::_startTraining(bool continuingRound) {
    if (!_mounted) return;
    if (!continuingRound) _roundNumber = 1;
    _stopTraining();
    auto start = std::make_shared<RunStart>();
    start->home = this;
    // Taken after _stopTraining, which raises the number too; taken earlier, it would be out of
    // date at once.
    start->generation = ++_runGeneration;
    auto readSettings = [start] {
        if (start->current()) start->readSettings();
    };
    // The run waits for the zoom when a load is known, and otherwise starts directly. The
    // generation is checked after the wait, since the run may have been stopped meanwhile.
    if (_zoomLoaded) {
        _zoomLoaded->whenCompleted(this, readSettings);
    } else {
        readSettings();
    }
}

// Raising _runGeneration is what disarms the callbacks that hold no timer, such as a settings load
// or an image load. The round break timer is not touched here; _stopTraining and
// _endRunBeforeReset cancel it themselves.
void TrainerHome::cancelRunTimers(bool commandAudioToo) {
    cancelTimer(_tickTimer);
    ++_runGeneration;
    if (_trainingStart) _trainingStart->cancel();
    if (commandAudioToo && _sceneCommandAudio) _sceneCommandAudio->cancel();
    cancelTimer(_repeatTimer);
    cancelTimer(_parTimer);
}

// done, if given, runs at once when there is nothing to say, and after playback when a recording
// is started, so a caller may hang its next step on it.
void TrainerHome::_speakCurrentStepInstruction(std::function<void()> done) {
    // Holds done by reference, which is sound only because it is called before this method returns
    // and before done is moved into played.
    auto finish = [&done] {
        if (done) done();
    };
    if (!_selectedStage().speakTargetInstructions || !_timerSettings.voice || _activeReactiveTargets.empty()) return finish();
    const int first = *_activeReactiveTargets.begin();
    if (first < 0 || std::size_t(first) >= _stageTargets.size()) return finish();
    const StageTargetInstance& target = _stageTargets[std::size_t(first)];
    const std::string instruction = trimmedText(target.instruction);
    // The same text is not spoken twice in a row within a run; arm clears the remembered text, so
    // a new run speaks it again.
    if (instruction.empty() || instruction == _lastSpokenInstruction) return finish();
    _lastSpokenInstruction = instruction;
    // Recordings are played only when the app's language is Polish. The text is already remembered
    // by now, even if no sound follows.
    if (target.instructionAudio.empty() || AppLanguage::selected().languageCode() != QLatin1String("pl") ||
        !_sceneCommandAudio) {
        return finish();
    }
    // A recording that cannot be played leaves the run as it is.
    auto played = [done = std::move(done)](std::optional<std::string>) {
        if (done) done();
    };
    // A recording from a file takes precedence, but instructionAudio must be filled as well, or
    // the check above has already ended the call.
    if (!target.instructionAudioFile.empty()) {
        _sceneCommandAudio->playFile(target.instructionAudioFile, _timerSettings.voiceVolume, std::move(played));
    } else {
        _sceneCommandAudio->play(target.instructionAudio, _timerSettings.voiceVolume, std::move(played));
    }
}

std::vector<StageTargetInstance> TrainerHome::_randomizedTargets(const std::vector<StageTargetInstance>& targets) const {
    // A seed function set on the home makes the layout repeatable; without one the steady clock
    // supplies the seed.
    const std::uint64_t seed = _randomizationSeed
                                   ? _randomizationSeed()
                                   : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    SeededRandom random(seed);
    std::vector<StageTargetInstance> moved = targets;
    for (StageTargetInstance& target : moved) {
        // Two numbers are drawn per target, x before y, in list order. Another order or an extra
        // draw would give a different layout for the same seed.
        const double r = random.nextDouble();
        // r = 0.75 moves x by 0.25 × 0.18 = 0.045, so 0.5 becomes 0.545. The clamp keeps x from
        // 0.1 to 0.9.
        target.position.x = std::clamp(target.position.x + (r - 0.5) * 0.18, 0.1, 0.9);
        const double rPrime = random.nextDouble();
        // rPrime = 0 moves y by -0.06, so 0.22 would become 0.16 and is held at 0.2.
        target.position.y = std::clamp(target.position.y + (rPrime - 0.5) * 0.12, 0.2, 0.82);
    }
    return moved;
}

// Starts the clock. With resetElapsed the time begins at zero; without it a run goes on after a
// repeat break, keeps its earlier time and, if asked to, gets its targets moved again.
void TrainerHome::_beginLiveRun(bool resetElapsed) {
    if (!resetElapsed && _randomizeTargets) {
        // Read before the clock is started again, so the moved targets count as revealed at the
        // time the run had reached, not at 0.
        const double now = _elapsed();
        _stageTargets = targetsOrDefault(_randomizedTargets(_stageTargets));
        _clearedTargets.clear();
        _targetHitCounts.clear();
        _activeReactiveTargets = initialReactiveTargets(_activeReactionMode(), _stageTargets, _targetTypes);
        _revealTimes.clear();
        for (int index : _activeReactiveTargets) _revealTimes[index] = now;
    }
    _running = true;
    _clockStartedAt = _scheduler.now();
    if (resetElapsed) _elapsedBeforeClock = 0;
    _live = true;
    _statusText = QStringLiteral("start beep");
    _visibleTargets = _visibleTargetIndexesForElapsed(0);
    Q_EMIT changed();

    QPointer<TrainerHome> self(this);
    // A repeat comes here with the tick of the previous part still set, so the old one is
    // cancelled before a new one is made.
    cancelTimer(_tickTimer);
    _tickTimer = _scheduler.periodic(tickInterval, [self] {
        if (!self || !self->_mounted || !self->_running) return;
        const double t = self->_elapsed();
        // No-shoot targets advance before the visible set is worked out, so a change shows in the
        // same tick.
        if (self->_live) self->_advanceReactiveNoShootTargets(t);
        self->_visibleTargets = self->_visibleTargetIndexesForElapsed(t);
        Q_EMIT self->changed();
    });
    cancelTimer(_parTimer);
    // Zero or less means no time limit. _scheduleScenarioRepeat cancels this timer, so each repeat
    // gets the full par time again.
    if (_parTimeSeconds > 0) {
        _parTimer = _scheduler.singleShot(delayOfSeconds(_parTimeSeconds), [self] {
            if (!self || !self->_mounted || !self->_running) return;
            // The timer has already fired, so its handle is dropped before _stopTraining goes on
            // to cancel the run's timers.
            self->_parTimer.reset();
            self->_playTimerTone();
            self->_stopTraining(QStringLiteral("koniec czasu"), true);
        });
    }
}

// Also called when nothing runs, from _startTraining and _openResults; wasRunning keeps such a
// call from scheduling a round or opening a summary. The order is to freeze the time, cancel the
// timers, store the session, and only then look at rounds or the summary.
void TrainerHome::_stopTraining(const QString& status, bool showSummary) {
    cancelTimer(_roundBreakTimer);
    const bool wasRunning = _running;
    const bool complete = isCompleteStatus(status);
    _sessionStatus = complete ? QStringLiteral("complete") : QStringLiteral("interrupted");

    // Read before the clock is cleared, then kept in _elapsedBeforeClock as the final time of the
    // run.
    const double runTime = _elapsed();
    _running = false;
    _clockStartedAt.reset();
    _elapsedBeforeClock = runTime;
    _live = false;
    _statusText = status;
    _visibleTargets = _visibleTargetIndexesForElapsed(runTime);
    Q_EMIT changed();

    cancelRunTimers(true);
    // Must come before currentRunRecord below, which searches the stored sessions for this run.
    _saveFinishedSession(runTime);

    // Only a run that ended by its own rules leads to another round. With three rounds, round 1
    // announces 2/3; after round 3 the test 3 < 3 fails and the summary may open. An interrupted
    // run ends the series.
    if (wasRunning && complete && _roundNumber < _roundCount) {
        const int nextRound = _roundNumber + 1;
        _statusText = QStringLiteral("runda %1/%2 • przerwa").arg(nextRound).arg(_roundCount);
        Q_EMIT changed();
        QPointer<TrainerHome> self(this);
        // The stage's break as it stands: a round break may be as long as the stage asks.
        _roundBreakTimer =
            _scheduler.singleShot(delayOfSeconds(double(_repeatBreakSeconds)), [self, nextRound] {
                if (!self) return;
                self->_roundBreakTimer.reset();
                if (!self->_mounted || self->_trainingCenterVisible || self->_running) return;
                // The number moves on only when the round really starts; a break that ends with
                // the training center open or another run going leaves it alone.
                self->_roundNumber = nextRound;
                self->_startTraining(true);
            });
        return;
    }
    if (!showSummary || !wasRunning || _shots.empty()) return;
    const auto record = currentRunRecord();
    if (!record) return;
    // Once the frame that shows the stopped run is drawn, unless the home has moved on.
    QPointer<TrainerHome> self(this);
    // The lambda carries its own copy of the record, so changes to _sessions before the event is
    // handled do not matter.
    QMetaObject::invokeMethod(
        this,
        [self, record = *record] {
            if (!self || !self->_mounted || self->_running || self->_trainingCenterVisible) return;
            showSceneSession(self->screenWidget(), record);
        },
        Qt::QueuedConnection);
}

// Stores the run while its shots and time are still there; _resetTraining clears them right after.
// The series goes back to round 1.
void TrainerHome::_endRunBeforeReset() {
    cancelTimer(_roundBreakTimer);
    _roundNumber = 1;
    _saveFinishedSession(_elapsed());
    cancelRunTimers(false);  // a voice command still playing is left to end
}

void TrainerHome::_resetTraining() {
    _endRunBeforeReset();
    _running = false;
    _clockStartedAt.reset();
    _elapsedBeforeClock = 0;
    _live = false;
    _shots.clear();
    _score = 0;
    _shotCount = 0;
    _statusText = QStringLiteral("gotowy");
    _sessionSaved = false;
    _clearedTargets.clear();
    _activeReactiveTargets.clear();
    _targetHitCounts.clear();
    _revealTimes.clear();
    _missCount = 0;
    _visibleTargets = _visibleTargetIndexesForElapsed(0);
    Q_EMIT changed();
}

// Pauses between repeats within one run. _running stays true and the shots and score are kept;
// only the clock stops and _live is cleared, until _beginLiveRun(false) goes on from the same
// time.
void TrainerHome::_scheduleScenarioRepeat(int shotNumber) {
    const double runTime = _elapsed();
    cancelTimer(_parTimer);
    cancelTimer(_repeatTimer);
    // A break of 45 s becomes 45000 ms and is cut to 30000; a negative one becomes 0.
    const milliseconds pause =
        std::clamp(delayOfSeconds(double(_repeatBreakSeconds)), milliseconds(0), longestRepeatBreak);

    _clockStartedAt.reset();
    _elapsedBeforeClock = runTime;
    _live = false;
    _statusText = QStringLiteral("przerwa %1/%2").arg(shotNumber).arg(_shotLimit);
    _visibleTargets.clear();
    Q_EMIT changed();

    QPointer<TrainerHome> self(this);
    _repeatTimer = _scheduler.singleShot(pause, [self] {
        if (!self || !self->_mounted || !self->_running) return;
        self->_repeatTimer.reset();
        // Every repeat has the start sequence again, with the settings already loaded for the run.
        self->_trainingStart->start(self->_timerSettings, [self] {
            if (self && self->_mounted && self->_running) self->_beginLiveRun(false);
        });
    });
}

// The sound is heard only when the stage has the end-of-time feature enabled.
void TrainerHome::_playTimerTone() {
    if (hasEnabledFeature(_stageFeatures, endOfTimeFeature)) _playNativeTrainingSound();
}

void TrainerHome::_playNativeTrainingSound() {
    const std::string profile = foldedText(catalogueEntry(shotSoundNames(), _shotSoundIndex));
    QPointer<TrainerHome> self(this);
    // The platform is asked for the sound first. Only a failed reply leads to the home's own
    // alert, or to Qt's beep when none is set or the home is gone.
    PlatformCameraChannel::instance().invokeMethod(
        "playTrainingSound", ChannelValue::map({{"sound", "end"}, {"shotProfile", profile}}),
        [self](CameraChannelReply reply) {
            if (!reply.failed()) return;
            if (self && self->_systemAlertSound) {
                self->_systemAlertSound();
            } else {
                QApplication::beep();
            }
        });
}

}  // namespace tarvona
