#pragma once

#include <memory>

#include "engine/method_channel.h"
#include "host/audio/audio_player.h"

namespace tarvona::host {

// The channel "tarvona_system/intro": the sound track of the start-up film,
// sent as audio data, with seeking, pausing and a muting fade. Main thread only.
class StartupAudioBridge {
public:
    static constexpr float playingVolume = 0.65f;
    static constexpr double muteFade_s = 0.08;

    StartupAudioBridge(BinaryMessenger& messenger, AudioOutput& output);
    StartupAudioBridge(const StartupAudioBridge&) = delete;
    StartupAudioBridge& operator=(const StartupAudioBridge&) = delete;

    // The loaded sound track, for tests; null when none.
    const AudioPlayer* player() const { return _player.get(); }

private:
    void handle(const MethodCall& call, MethodResult& result);
    void prepare(const MethodCall& call, MethodResult& result);

    MethodChannel _channel;
    AudioOutput& _output;
    std::unique_ptr<AudioPlayer> _player;
};

}  // namespace tarvona::host
