#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/method_channel.h"
#include "host/audio/audio_player.h"

namespace tarvona::host {

// The channel "tarvona_system/command": one recorded voice command at a time,
// answered when it has played; a newer "play" or a cancel replaces it and its
// call is answered false. Main thread only.
class CommandAudioBridge {
public:
    CommandAudioBridge(BinaryMessenger& messenger, AudioOutput& output);
    // A command that still plays is answered false.
    ~CommandAudioBridge();
    CommandAudioBridge(const CommandAudioBridge&) = delete;
    CommandAudioBridge& operator=(const CommandAudioBridge&) = delete;

    // The command that plays, for tests; null when none.
    const AudioPlayer* player() const { return _player.get(); }

private:
    void handle(const MethodCall& call, std::shared_ptr<MethodResult> result);
    void play(const MethodCall& call, std::shared_ptr<MethodResult> result);
    void cancel();
    void finish(const std::shared_ptr<AudioPlayer>& player, bool success);

    MethodChannel _channel;
    AudioOutput& _output;
    std::shared_ptr<AudioPlayer> _player;
    std::optional<std::int64_t> _activeRun;
    std::shared_ptr<MethodResult> _pending;
    std::shared_ptr<CommandAudioBridge*> _self = std::make_shared<CommandAudioBridge*>(this);
};

}  // namespace tarvona::host
