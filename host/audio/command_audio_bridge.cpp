/*
 * Answers "play" and "cancel" calls for a single voice command. _player, _activeRun and _pending
 * are set and cleared together: play fills them, and either cancel or finish empties them and
 * answers the waiting call once.
 */
#include "host/audio/command_audio_bridge.h"

#include "engine/main_thread.h"
#include "host/call_arguments.h"

namespace tarvona::host {

CommandAudioBridge::CommandAudioBridge(BinaryMessenger& messenger, AudioOutput& output)
    : _channel("tarvona_system/command", ChannelSide::host, messenger), _output(output) {
    _channel.setMethodCallHandler(
        [this](const MethodCall& call, std::shared_ptr<MethodResult> result) { handle(call, std::move(result)); });
}

CommandAudioBridge::~CommandAudioBridge() { cancel(); }

void CommandAudioBridge::handle(const MethodCall& call, std::shared_ptr<MethodResult> result) {
    if (call.method == "cancel") {
        const auto run = CallArguments(call.arguments).integer("run");
        // A cancel without a run stops whatever plays; one with a run stops only that run. While
        // run 7 plays, a late cancel of run 6 changes nothing but still succeeds.
        if (!run || (_activeRun && *_activeRun == *run)) cancel();
        result->success();
    } else if (call.method == "play") {
        play(call, std::move(result));
    } else {
        result->notImplemented();
    }
}

void CommandAudioBridge::cancel() {
    _player.reset();
    _activeRun.reset();
    // Moved to a local first, so the bridge is already idle when the answer goes out.
    std::shared_ptr<MethodResult> waiting = std::move(_pending);
    _pending.reset();
    if (waiting) waiting->success(false);
}

void CommandAudioBridge::play(const MethodCall& call, std::shared_ptr<MethodResult> result) {
    // Comes before the arguments are checked, so a malformed play also ends the current command.
    cancel();
    const CallArguments arguments(call.arguments);
    const auto run = arguments.integer("run");
    const ChannelValue::Bytes* data = arguments.bytes("data");
    if (!run || !data) {
        result->success(false);
        return;
    }
    std::string error;
    std::shared_ptr<AudioPlayer> player = AudioPlayer::fromData(_output, *data, error);
    if (!player) {
        result->success(false);
        return;
    }
    player->setVolume(arguments.volume("volume", 0.8f));
    std::weak_ptr<CommandAudioBridge*> self = _self;
    // The player stores the callback below; a strong pointer in it would make the player own
    // itself.
    std::weak_ptr<AudioPlayer> weakPlayer = player;
    player->setFinished([self, weakPlayer](bool success) {
        // finish drops the player, so it runs as a later task and not inside the player's own
        // callback.
        postToMainThread([self, weakPlayer, success] {
            if (auto bridge = self.lock()) (*bridge)->finish(weakPlayer.lock(), success);
        });
    });
    _player = player;
    _activeRun = *run;
    _pending = std::move(result);
    // _pending is already set, so cancel answers this call with false.
    if (!player->prepareToPlay() || !player->play()) cancel();
}

void CommandAudioBridge::finish(const std::shared_ptr<AudioPlayer>& player, bool success) {
    // A finish posted for a replaced player ends here and cannot answer the newer call.
    if (!player || player != _player) return;
    _player.reset();
    _activeRun.reset();
    std::shared_ptr<MethodResult> waiting = std::move(_pending);
    _pending.reset();
    if (waiting) waiting->success(success);
}

}  // namespace tarvona::host
