/*
 * Plays a recording by reading it in a file task and sending its bytes over a method channel to
 * the player. Each play takes a new run number, and only the latest counts: an older one is
 * dropped before sending, or has its failure withheld. A sent play ends with the reply or the time
 * limit. cancel() takes a new number too, so it also outdates a play that is still loading.
 */
#include "app/training/native_command_audio.h"

#include <QPointer>
#include <memory>

#include "app/l10n/app_language.h"
#include "engine/asset_path.h"
#include "engine/core/file_store.h"
#include "engine/file_tasks.h"

namespace tarvona {
namespace {

// A clip name is one plain file-name part, so that a name taken from a stage
// file cannot reach outside the commands folder.
bool plainClipName(const std::string& command) {
    if (command.empty() || command == "." || command == "..") return false;
    // The length 3 is needed to include the zero character, at which the literal would otherwise
    // end.
    return command.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string describe(const MethodResponse& response) {
    if (const auto* error = std::get_if<MethodError>(&response)) {
        // Gives "code: message", or the code alone when the message is empty.
        return error->message.empty() ? error->code : error->code + ": " + error->message;
    }
    if (std::holds_alternative<NotImplemented>(response)) return "Odtwarzacz komend nie zna tej metody";
    return "Odtwarzacz komend jest niedostępny";
}

}  // namespace

NativeCommandAudio::NativeCommandAudio(Scheduler& scheduler, QObject* parent)
    : QObject(parent), _scheduler(scheduler), _channel(channelName, ChannelSide::application), _currentRun(nextRun()) {}

std::int64_t NativeCommandAudio::nextRun() {
    // Shared by all players in the process, so no two of them use the same run number.
    static std::int64_t counter = 0;
    return ++counter;
}

std::string NativeCommandAudio::commandAsset(const std::string& command, const std::string& languageCode) {
    // "stop" gives "assets/audio/commands/stop-dorvi.mp3" for Polish and
    // "assets/audio/commands/stop-en.wav" for any other language.
    return "assets/audio/commands/" + command + (languageCode == "pl" ? "-dorvi.mp3" : "-en.wav");
}

void NativeCommandAudio::play(const std::string& command, double volume, Completion done) {
    const std::string source = commandAsset(command, AppLanguage::selected().languageCode().toStdString());
    const bool plain = plainClipName(command);
    loadAndPlay(
        [source, plain]() -> LoadedClip {
            // A name that is not plain is never read and ends as a missing recording.
            auto bytes = plain ? readWholeFile(assetPath(source)) : std::nullopt;
            if (!bytes) return LoadedClip::failed("Brak nagrania komendy " + source);
            return {ChannelValue::Bytes(bytes->begin(), bytes->end()), {}};
        },
        volume, std::move(done));
}

void NativeCommandAudio::playFile(const std::filesystem::path& path, double volume, Completion done) {
    loadAndPlay(
        [path]() -> LoadedClip {
            // A pipe or a device named by a stage file is refused, never waited on.
            BoundedFileRead file = readRegularFile(path, maxRecordingBytes);
            using Failure = BoundedFileRead::Failure;
            if (file.failure == Failure::tooLarge) return LoadedClip::failed(recordingTooLargeText);
            if (file.failure != Failure::none) return LoadedClip::failed("Nie można odczytać nagrania " + path.string());
            return {ChannelValue::Bytes(file.bytes.begin(), file.bytes.end()), {}};
        },
        volume, std::move(done));
}

void NativeCommandAudio::loadAndPlay(std::function<LoadedClip()> load, double volume, Completion done) {
    // Taken before loading starts, so the earlier play is outdated at once and not only when this
    // clip is ready.
    _currentRun = nextRun();
    const std::int64_t run = _currentRun;
    runFileTask<LoadedClip>(this, std::move(load), [this, run, volume, done = std::move(done)](LoadedClip clip) {
        // A play overtaken while its clip loaded sends nothing and reports nothing.
        if (!clip.error.empty() && run == _currentRun) {
            if (done) done(clip.error);
            return;
        }
        _playBytes(std::move(clip.bytes), run, volume, done);
    });
}

void NativeCommandAudio::_playBytes(ChannelValue::Bytes bytes, std::int64_t run, double volume, Completion done) {
    if (run != _currentRun) {
        // An overtaken play still completes, without a failure, even when its own load failed.
        if (done) done(std::nullopt);
        return;
    }
    // The reply and the time limit race; whichever comes first settles the play.
    auto settled = std::make_shared<bool>(false);
    // The reply may come after the player has been destroyed; then nothing is settled and done is
    // not called.
    QPointer<NativeCommandAudio> self(this);
    auto settle = [self, run, settled, done](std::optional<std::string> failure) {
        if (*settled || !self) return;
        *settled = true;
        // Only the player's latest play reports a failure.
        if (run != self->_currentRun) failure.reset();
        if (done) done(std::move(failure));
    };
    const auto limit = _scheduler.singleShot(replyLimit, [settle] {
        settle(std::string("Odtwarzacz komend nie odpowiedział w ciągu 8 s"));
    });
    _channel.invokeMethod(
        "play", ChannelValue::map({{"run", run}, {"volume", volume}, {"data", std::move(bytes)}}),
        [this, self, limit, settle](MethodResponse response) {
            // The scheduler is reached through this object, so it may be used only while the
            // player lives.
            if (self) _scheduler.cancel(limit);
            if (const auto* value = std::get_if<ChannelValue>(&response)) {
                // Only a reply of true counts as played; any other value is reported as not
                // played.
                settle(value->asBool() == true ? std::nullopt : std::optional<std::string>(notPlayedText));
            } else {
                settle(describe(response));
            }
        });
}

void NativeCommandAudio::cancel() {
    // The player is told the number of the run to stop, not the new one, which belongs to no play.
    const std::int64_t previous = _currentRun;
    _currentRun = nextRun();
    _channel.invokeMethod("cancel", ChannelValue::map({{"run", previous}}), [](MethodResponse) {});
}

}  // namespace tarvona
