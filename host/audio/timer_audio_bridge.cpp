/*
 * Holds the sounds of one timer run and plays them when calls with the same run number ask for it.
 * "prepare" cancels what was there, builds the buzzer and, if wanted, the recorded ready call, and
 * only then makes the run active. "speakReady" keeps its result in _speechResult until the
 * recording ends or is cancelled, while "beep" answers at once. The end of the recording is posted
 * to the main thread and reaches completeSpeech().
 */
#include "host/audio/timer_audio_bridge.h"

#include <algorithm>
#include <cmath>

#include "engine/main_thread.h"
#include "host/audio/core/buzzer_clip.h"
#include "host/audio/core/wav_clip.h"
#include "host/call_arguments.h"

namespace tarvona::host {

namespace {

// min(max(x, low), high), where a value that is not a number gives low.
double clampedOrLow(double x, double low, double high) { return std::isnan(x) ? low : std::clamp(x, low, high); }

}  // namespace

TimerAudioBridge::TimerAudioBridge(BinaryMessenger& messenger, AudioOutput& output)
    : _channel("tarvona_system/timer", ChannelSide::host, messenger), _output(output) {
    _channel.setMethodCallHandler(
        [this](const MethodCall& call, std::shared_ptr<MethodResult> result) { handle(call, std::move(result)); });
}

TimerAudioBridge::~TimerAudioBridge() { cancel(); }

void TimerAudioBridge::handle(const MethodCall& call, std::shared_ptr<MethodResult> result) {
    if (call.method == "cancel") {
        const auto run = CallArguments(call.arguments).integer("run");
        // A cancel without a run number stops whatever is active. One that names another run is
        // ignored but still answered with success: while run 7 is active, a late cancel of run 6
        // changes nothing.
        if (!run || (_activeRun && *_activeRun == *run)) cancel();
        result->success();
    } else if (call.method == "prepare") {
        prepare(call, *result);
    } else if (call.method == "speakReady") {
        speakReady(call, std::move(result));
    } else if (call.method == "beep") {
        beep(call, *result);
    } else {
        result->notImplemented();
    }
}

void TimerAudioBridge::cancel() {
    _activeRun.reset();
    _player.reset();
    // Taken out of the member first and answered last, when the bridge is already idle, so the
    // waiting call gets exactly one answer.
    std::shared_ptr<MethodResult> waiting = std::move(_speechResult);
    _speechResult.reset();
    _voicePlayer.reset();
    if (waiting) waiting->success(false);
}

void TimerAudioBridge::prepare(const MethodCall& call, MethodResult& result) {
    // Comes before the arguments are checked, so even a prepare that fails ends the earlier run
    // and answers its waiting "speakReady" with false.
    cancel();
    const CallArguments arguments(call.arguments);
    const auto run = arguments.integer("run");
    if (!run) {
        result.success(false);
        return;
    }
    // A missing frequency gives 3000, 5000 is lowered to 4000, and a value that is not a number
    // gives 2000.
    const double frequency = clampedOrLow(arguments.real("frequency").value_or(3000.0), 2000.0, 4000.0);
    const double duration = clampedOrLow(arguments.real("beepDuration").value_or(0.5), 0.2, 1.0);
    const float volume = arguments.volume("volume", 0.7f);

    std::string error;
    auto buzzer = AudioPlayer::fromData(_output, wavClip(buzzerSamples(frequency, duration)), error);
    if (!buzzer) {
        result.error("timerAudio", error);
        return;
    }
    buzzer->setVolume(volume);
    if (!buzzer->prepareToPlay()) {
        result.success(false);
        return;
    }
    if (arguments.boolean("voice").value_or(false)) {
        const ChannelValue::Bytes* voiceData = arguments.bytes("voiceData");
        if (!voiceData) {
            result.success(false);
            return;
        }
        std::shared_ptr<AudioPlayer> voice = AudioPlayer::fromData(_output, *voiceData, error);
        if (!voice) {
            result.error("timerAudio", error);
            return;
        }
        std::weak_ptr<TimerAudioBridge*> self = _self;
        // The callback is stored in the player itself, so a strong reference here would keep the
        // player alive for ever.
        std::weak_ptr<AudioPlayer> player = voice;
        voice->setFinished([self, player](bool success) {
            postToMainThread([self, player, success] {
                if (auto bridge = self.lock()) (*bridge)->completeSpeech(player.lock(), success);
            });
        });
        if (!voice->prepareToPlay()) {
            result.success(false);
            return;
        }
        _voicePlayer = std::move(voice);
    }
    // Reached only when all the audio is ready; the early returns above leave no run active.
    _player = std::move(buzzer);
    _activeRun = *run;
    result.success(true);
}

bool TimerAudioBridge::runMatches(const MethodCall& call) const {
    const auto run = CallArguments(call.arguments).integer("run");
    return run && _activeRun && *run == *_activeRun;
}

void TimerAudioBridge::speakReady(const MethodCall& call, std::shared_ptr<MethodResult> result) {
    // Also refuses a second call while the first still waits, since only one result can be kept.
    if (!runMatches(call) || !_voicePlayer || _speechResult) {
        result->success(false);
        return;
    }
    _voicePlayer->setVolume(CallArguments(call.arguments).volume("volume", 0.8f));
    _voicePlayer->setCurrentTime(0.0);
    // Kept instead of answered: completeSpeech() or cancel() answers it later.
    _speechResult = std::move(result);
    if (!_voicePlayer->play()) {
        std::shared_ptr<MethodResult> failed = std::move(_speechResult);
        _speechResult.reset();
        failed->success(false);
    }
}

void TimerAudioBridge::completeSpeech(const std::shared_ptr<AudioPlayer>& player, bool success) {
    // A late end of a ready call that was cancelled or replaced is ignored.
    if (!player || player != _voicePlayer) return;
    std::shared_ptr<MethodResult> waiting = std::move(_speechResult);
    _speechResult.reset();
    // The recording is let go after one use, so another "speakReady" in the same run is answered
    // false until the next prepare.
    _voicePlayer.reset();
    if (waiting) waiting->success(success);
}

void TimerAudioBridge::beep(const MethodCall& call, MethodResult& result) {
    if (!runMatches(call) || !_player) {
        result.success(false);
        return;
    }
    // Stopping and rewinding makes a beep that arrives during the previous one start again from
    // the beginning.
    _player->stop();
    _player->setCurrentTime(0.0);
    result.success(_player->play());
}

}  // namespace tarvona::host
