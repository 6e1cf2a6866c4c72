/*
 * Sends the film's sound and its playback commands to the host over a method channel. The file is
 * read in a task and its bytes go out afterwards; every command passes through call, which bounds
 * the wait. Callers learn that a call has settled, not whether it worked, so the film can go on
 * either way.
 */
#include "app/startup/intro_audio.h"

#include <QPointer>
#include <memory>
#include <optional>

#include "engine/asset_path.h"
#include "engine/core/file_store.h"
#include "engine/file_tasks.h"

namespace tarvona {

NativeIntroAudio::NativeIntroAudio(Scheduler& scheduler, QObject* parent)
    : NativeIntroAudio(scheduler, assetPath(soundAsset).string(), parent) {}

NativeIntroAudio::NativeIntroAudio(Scheduler& scheduler, std::string soundFile, QObject* parent)
    : QObject(parent), _scheduler(scheduler), _soundFile(std::move(soundFile)),
      _channel(channelName, ChannelSide::application) {}

void NativeIntroAudio::prepare(Done done) {
    const std::string file = _soundFile;
    runFileTask<std::optional<std::string>>(
        this,
        [file]() -> std::optional<std::string> {
            BoundedFileRead read = readRegularFile(file, largestSoundBytes);
            if (read.failure != BoundedFileRead::Failure::none) return std::nullopt;
            return std::move(read.bytes);
        },
        [this, done](std::optional<std::string> bytes) {
            // stop may have come during the read; done still runs, or the film's preparation would
            // wait for its limit.
            if (!bytes || _stopped) {
                if (done) done();
                return;
            }
            call("prepare", ChannelValue::map({{"data", ChannelValue::Bytes(bytes->begin(), bytes->end())}}), done);
        });
}

void NativeIntroAudio::play(bool muted, double seconds, Done done) {
    if (_stopped) {
        if (done) done();
        return;
    }
    call("play", ChannelValue::map({{"seconds", seconds}, {"muted", muted}}), std::move(done));
}

void NativeIntroAudio::pause() { call("pause", {}, {}); }

void NativeIntroAudio::setMuted(bool muted) { call("mute", ChannelValue::map({{"muted", muted}}), {}); }

void NativeIntroAudio::stop() {
    // A read still under way sees this flag when it ends and sends nothing.
    _stopped = true;
    call("stop", {}, {});
}

void NativeIntroAudio::call(const std::string& method, const ChannelValue& arguments, Done done) {
    // The reply and the time limit race; whichever comes first settles the call.
    auto settled = std::make_shared<bool>(false);
    // Both copies of settle share one flag, so done runs once even when the reply comes after the
    // limit.
    auto settle = [settled, done = std::move(done)] {
        if (*settled) return;
        *settled = true;
        if (done) done();
    };
    QPointer<NativeIntroAudio> self(this);
    const Scheduler::TimerId limit = _scheduler.singleShot(replyLimit, settle);
    _channel.invokeMethod(method, arguments, [this, self, limit, settle](MethodResponse) {
        // The player may be gone when the reply comes; its scheduler is then out of reach, but
        // done still runs.
        if (self) _scheduler.cancel(limit);
        settle();
    });
}

}  // namespace tarvona
