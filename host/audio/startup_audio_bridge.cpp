/*
 * Plays one sound track as method calls ask for it. A "prepare" call turns the sent bytes into
 * _player, and the other calls steer that player; without one they do nothing and still answer
 * success.
 */
#include "host/audio/startup_audio_bridge.h"

#include "host/call_arguments.h"

namespace tarvona::host {

StartupAudioBridge::StartupAudioBridge(BinaryMessenger& messenger, AudioOutput& output)
    : _channel("tarvona_system/intro", ChannelSide::host, messenger), _output(output) {
    _channel.setMethodCallHandler(
        [this](const MethodCall& call, std::shared_ptr<MethodResult> result) { handle(call, *result); });
}

void StartupAudioBridge::handle(const MethodCall& call, MethodResult& result) {
    const CallArguments arguments(call.arguments);
    if (call.method == "prepare") {
        prepare(call, result);
        return;
    }
    if (call.method == "play") {
        if (_player) {
            // Without "seconds" the track starts from its beginning.
            _player->setCurrentTime(arguments.real("seconds").value_or(0.0));
            _player->setVolume(arguments.boolean("muted").value_or(false) ? 0.0f : playingVolume);
            _player->play();
        }
    } else if (call.method == "pause") {
        if (_player) _player->pause();
    } else if (call.method == "mute") {
        // Mutes by volume only, so the track keeps its position and stays in step. The change
        // fades over muteFade_s, whereas "play" sets its volume at once.
        if (_player) _player->setVolume(arguments.boolean("muted").value_or(false) ? 0.0f : playingVolume, muteFade_s);
    } else if (call.method == "stop") {
        _player.reset();
    } else {
        result.notImplemented();
        return;
    }
    result.success();
}

void StartupAudioBridge::prepare(const MethodCall& call, MethodResult& result) {
    // The old track goes first, so a prepare that fails leaves none loaded.
    _player.reset();
    const ChannelValue::Bytes* data = CallArguments(call.arguments).bytes("data");
    if (!data) {
        result.error("introAudio", "Missing audio");
        return;
    }
    std::string error;
    _player = AudioPlayer::fromData(_output, *data, error);
    if (!_player) {
        result.error("introAudio", error);
        return;
    }
    _player->prepareToPlay();
    result.success();
}

}  // namespace tarvona::host
