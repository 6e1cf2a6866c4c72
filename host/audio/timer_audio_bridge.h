#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/method_channel.h"
#include "host/audio/audio_player.h"

namespace tarvona::host {

// The channel "tarvona_system/timer": the start buzzer and the recorded ready
// call of one start sequence, tagged with its run number; only the run that
// prepared the audio may use it. Main thread only.
class TimerAudioBridge {
public:
    TimerAudioBridge(BinaryMessenger& messenger, AudioOutput& output);
    // A "speakReady" that still waits is answered false.
    ~TimerAudioBridge();
    TimerAudioBridge(const TimerAudioBridge&) = delete;
    TimerAudioBridge& operator=(const TimerAudioBridge&) = delete;

    // The prepared buzzer and ready call, for tests; null when none.
    const AudioPlayer* buzzer() const { return _player.get(); }
    const AudioPlayer* readyCall() const { return _voicePlayer.get(); }

private:
    void handle(const MethodCall& call, std::shared_ptr<MethodResult> result);
    void prepare(const MethodCall& call, MethodResult& result);
    void speakReady(const MethodCall& call, std::shared_ptr<MethodResult> result);
    void beep(const MethodCall& call, MethodResult& result);
    void cancel();
    void completeSpeech(const std::shared_ptr<AudioPlayer>& player, bool success);
    bool runMatches(const MethodCall& call) const;

    MethodChannel _channel;
    AudioOutput& _output;
    std::shared_ptr<AudioPlayer> _voicePlayer;
    std::unique_ptr<AudioPlayer> _player;
    std::optional<std::int64_t> _activeRun;
    std::shared_ptr<MethodResult> _speechResult;
    std::shared_ptr<TimerAudioBridge*> _self = std::make_shared<TimerAudioBridge*>(this);
};

}  // namespace tarvona::host
