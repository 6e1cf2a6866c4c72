/*
 * Runs the timed start of a series and plays its sounds over a method channel. start leads through
 * preparation, the spoken command if it is on, the delay and the beep to beginRun, which calls
 * onStart. The audio steps that need an answer go through limited, where either the answer or the
 * time limit continues the sequence, not both. cancel takes a new run id, so answers to an older
 * run are dropped. A sound that fails or takes too long does not stop the start: it sets
 * _soundOff, and the signal is shown instead of played.
 */
#include "app/training/timer_start.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/l10n/app_language.h"
#include "engine/asset_path.h"
#include "engine/core/file_store.h"
#include "engine/json_channel_value.h"

namespace tarvona {
namespace {

// One counter for every controller of the process, so that no two sequences share an id.
std::int64_t nextRunId() {
    // The counter has no lock, so controllers must be created, started and cancelled on one
    // thread. The first id is 1.
    static std::int64_t counter = 0;
    return ++counter;
}

std::string describe(const MethodError& error) {
    return error.message.empty() ? error.code : error.code + ": " + error.message;
}

}  // namespace

NativeTimerAudio::NativeTimerAudio()
    : NativeTimerAudio([] { return AppLanguage::selected().languageCode().toStdString(); }) {}

NativeTimerAudio::NativeTimerAudio(std::function<std::string()> languageCode)
    : _languageCode(std::move(languageCode)), _channel(channelName, ChannelSide::application) {}

const char* NativeTimerAudio::voiceAsset(const std::string& languageCode) {
    // Any code other than "pl" gets the English recording.
    return languageCode == "pl" ? "assets/audio/strzelec-gotow-dorvi.mp3" : "assets/audio/shooter-ready-en.wav";
}

void NativeTimerAudio::call(const std::string& method, const ChannelValue& arguments, Completion done) {
    _channel.invokeMethod(method, arguments, [done = std::move(done)](MethodResponse response) {
        if (auto* value = std::get_if<ChannelValue>(&response)) {
            // A completion gets nothing on success and a reason on failure. Only an explicit true
            // counts as success; false or a value of another type is reported as unavailable.
            done(value->asBool() == true ? std::nullopt : std::optional<std::string>(unavailableText));
        } else if (auto* error = std::get_if<MethodError>(&response)) {
            done(describe(*error));
        } else if (std::holds_alternative<NotImplemented>(response)) {
            done(std::string("not implemented"));
        } else {
            done(std::string("timer channel unavailable"));
        }
    });
}

void NativeTimerAudio::prepare(std::int64_t run, const TrainingTimerSettings& settings, Completion done) {
    ChannelValue arguments = ChannelValue::map({{"run", run}});
    const ChannelValue settingsMap = channelValueFromJson(settings.toJson());
    // The settings fields are placed beside run in one flat map, so no settings field may be
    // called "run": it would replace the id.
    for (const auto& [key, value] : *settingsMap.asMap()) arguments.set(key, value);
    if (settings.voice) {
        // The language is asked for at each preparation, so a change applies from the next start.
        // Without a language function the Polish command is used.
        const std::string asset = voiceAsset(_languageCode ? _languageCode() : std::string("pl"));
        const auto bytes = readWholeFile(assetPath(asset));
        if (!bytes) {
            // Here done runs before prepare returns and nothing is sent over the channel. Callers
            // must be able to take an answer that early.
            done("missing voice asset " + asset);
            return;
        }
        arguments.set("voiceData", ChannelValue::Bytes(bytes->begin(), bytes->end()));
    }
    call("prepare", arguments, std::move(done));
}

void NativeTimerAudio::speakReady(std::int64_t run, double volume, Completion done) {
    call("speakReady", ChannelValue::map({{"run", run}, {"volume", volume}}), std::move(done));
}

void NativeTimerAudio::beep(std::int64_t run, Completion done) {
    call("beep", ChannelValue::map({{"run", run}}), std::move(done));
}

void NativeTimerAudio::cancel(std::int64_t run) {
    _channel.invokeMethod("cancel", ChannelValue::map({{"run", run}}), [](MethodResponse) {});
}

TimerStartController::TimerStartController(TimerAudio& audio, Scheduler& scheduler, QObject* parent)
    : QObject(parent), _audio(audio), _scheduler(scheduler), _run(nextRunId()), _random(std::random_device{}()) {}

TimerStartController::~TimerStartController() {
    // Only the timers are cancelled here. The audio run is cancelled by dispose, which should
    // therefore be called first.
    if (_delayTimer) _scheduler.cancel(*_delayTimer);
    if (_signalTimer) _scheduler.cancel(*_signalTimer);
}

bool TimerStartController::inProgress() const {
    return _phase == TimerStartPhase::voice || _phase == TimerStartPhase::waiting ||
           _phase == TimerStartPhase::signaling;
}

void TimerStartController::setPhase(TimerStartPhase phase) {
    _phase = phase;
    // changed is emitted even when the phase stays the same, so cancelling an idle controller also
    // notifies its listeners.
    if (!_disposed) Q_EMIT changed();
}

void TimerStartController::limited(std::int64_t run, std::chrono::milliseconds limit, Step step,
                                   std::function<void(std::optional<std::string>)> next) {
    // The timer and the answer hold copies of finish and share this flag. If the limit passes
    // first, next gets the time limit failure and a later answer returns at the first check.
    auto settled = std::make_shared<bool>(false);
    QPointer<TimerStartController> self(this);
    auto finish = [self, run, settled, next](std::optional<std::string> failure) {
        if (*settled) return;
        *settled = true;
        if (!self || !self->current(run)) return;
        next(std::move(failure));
    };
    // The timer is created before the step runs, because a step may answer at once and its answer
    // needs the timer's id to cancel it.
    const auto limitTimer = _scheduler.singleShot(limit, [finish] { finish(std::string("time limit exceeded")); });
    step([this, self, finish, limitTimer](std::optional<std::string> failure) {
        if (self) _scheduler.cancel(limitTimer);
        finish(std::move(failure));
    });
}

void TimerStartController::start(const TrainingTimerSettings& settings, std::function<void()> onStart) {
    // cancel comes first because it assigns the new run id, which the next line reads, and clears
    // _soundOff from the previous run.
    cancel();
    const std::int64_t run = _run;
    _message.reset();
    setPhase(settings.voice ? TimerStartPhase::voice : TimerStartPhase::waiting);
    limited(
        run, prepareLimit, [this, run, settings](TimerAudio::Completion done) { _audio.prepare(run, settings, done); },
        [this, run, settings, onStart](std::optional<std::string> failure) {
            if (failure) {
                _soundOff = true;
                return armDelay(run, settings, onStart);
            }
            afterPrepared(run, settings, onStart);
        });
}

void TimerStartController::afterPrepared(std::int64_t run, const TrainingTimerSettings& settings,
                                         std::function<void()> onStart) {
    // Without the command the delay starts right after the preparation. With it, the delay starts
    // when speakReady answers or its limit passes.
    if (!settings.voice) return armDelay(run, settings, std::move(onStart));
    limited(
        run, speakLimit,
        [this, run, volume = settings.voiceVolume](TimerAudio::Completion done) { _audio.speakReady(run, volume, done); },
        [this, run, settings, onStart](std::optional<std::string> failure) {
            if (failure) _soundOff = true;
            armDelay(run, settings, onStart);
        });
}

void TimerStartController::armDelay(std::int64_t run, const TrainingTimerSettings& settings,
                                    std::function<void()> onStart) {
    setPhase(TimerStartPhase::waiting);
    const double seconds = settings.chooseDelay(_random);
    // This check comes before the conversion, so llround gets only finite values that fit its
    // integer type. A rejected delay ends in the error phase.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 86400) return fail();
    // Whole microseconds, as the timer takes them; the scheduler counts milliseconds.
    const auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::microseconds(static_cast<std::int64_t>(std::llround(seconds * 1e6))));
    QPointer<TimerStartController> self(this);
    _delayTimer = _scheduler.singleShot(delay, [self, run, settings, onStart] {
        if (!self) return;
        // The timer has fired, so its id is dropped before the sequence goes on; otherwise a later
        // cancel would use a spent id.
        self->_delayTimer.reset();
        self->signal(run, settings, onStart);
    });
}

void TimerStartController::signal(std::int64_t run, const TrainingTimerSettings& settings,
                                  std::function<void()> onStart) {
    if (!current(run)) return;
    if (_soundOff) return signalSilently(run, settings, std::move(onStart));
    setPhase(TimerStartPhase::signaling);
    limited(
        run, beepLimit, [this, run](TimerAudio::Completion done) { _audio.beep(run, done); },
        [this, run, settings, onStart](std::optional<std::string> failure) {
            if (!failure) return beginRun(onStart);
            _soundOff = true;
            signalSilently(run, settings, onStart);
        });
}

void TimerStartController::signalSilently(std::int64_t run, const TrainingTimerSettings& settings,
                                          std::function<void()> onStart) {
    stopShowingSignal();
    // Set before beginRun, so that listeners told of the running phase already see the signal. The
    // run does not wait for the signal to end.
    _showingSignal = true;
    // The shown signal lasts between 0.3 and 3 s: a beep length of 0.2 s gives 300 ms, and a
    // length that is not finite gives 500 ms.
    const double seconds = std::isfinite(settings.beepDuration) ? std::clamp(settings.beepDuration, 0.3, 3.0) : 0.5;
    QPointer<TimerStartController> self(this);
    _signalTimer = _scheduler.singleShot(std::chrono::milliseconds(std::llround(seconds * 1000)), [self, run] {
        if (!self) return;
        self->_signalTimer.reset();
        if (self->current(run)) self->stopShowingSignal();
    });
    beginRun(std::move(onStart));
}

void TimerStartController::beginRun(std::function<void()> onStart) {
    // The phase changes before the callback, so onStart already finds the controller running. An
    // exception from it turns the run into an error.
    setPhase(TimerStartPhase::running);
    try {
        if (onStart) onStart();
    } catch (...) {
        fail();
    }
}

void TimerStartController::stopShowingSignal() {
    if (_signalTimer) {
        _scheduler.cancel(*_signalTimer);
        _signalTimer.reset();
    }
    if (!_showingSignal) return;
    _showingSignal = false;
    if (!_disposed) Q_EMIT changed();
}

void TimerStartController::fail() {
    // The message is set before the phase, because setPhase emits changed and listeners read the
    // message then.
    _message = failureText;
    _audio.cancel(_run);
    setPhase(TimerStartPhase::error);
}

void TimerStartController::cancel() {
    const std::int64_t old = _run;
    // The new id is taken before anything else is undone, so an answer that arrives during or
    // after the cancel belongs to an old run. The signal is cleared directly instead of through
    // stopShowingSignal, which leaves one changed at the end, when the whole state is reset.
    _run = nextRunId();
    if (_delayTimer) {
        _scheduler.cancel(*_delayTimer);
        _delayTimer.reset();
    }
    _message.reset();
    _soundOff = false;
    if (_signalTimer) {
        _scheduler.cancel(*_signalTimer);
        _signalTimer.reset();
    }
    _showingSignal = false;
    _audio.cancel(old);
    setPhase(TimerStartPhase::idle);
}

void TimerStartController::dispose() {
    if (_disposed) return;
    // Cancelling before the flag is set lets listeners receive the last change to idle; after that
    // they are disconnected.
    cancel();
    _disposed = true;
    disconnect(this, nullptr, nullptr, nullptr);
}

}  // namespace tarvona
