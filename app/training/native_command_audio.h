#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/channel_value.h"
#include "engine/core/scheduler.h"
#include "engine/method_channel.h"

namespace tarvona {

// Plays short recorded voice commands on the host over "tarvona_system/command"
// and tells whether a clip was heard to its end. The host has one player for the
// whole program, so any play stops the clip before it, whoever sent it.
//
// Every player, play and cancel takes the next value of one process-wide run
// counter; the player's current run is its latest. A newer play or cancel makes
// the player's older plays stale: they send nothing more and never report a
// failure. Main thread only.
class NativeCommandAudio : public QObject {
    Q_OBJECT
public:
    static constexpr const char* channelName = "tarvona_system/command";
    static constexpr const char* notPlayedText = "Komenda nie została odtworzona";
    static constexpr const char* recordingTooLargeText = "Nagranie sceny przekracza 2 MB";
    static constexpr std::uintmax_t maxRecordingBytes = 2'097'152;
    static constexpr std::chrono::milliseconds replyLimit{8000};

    // Called once with nothing when the clip played to its end (or the play went
    // stale), else with the failure text.
    using Completion = std::function<void(std::optional<std::string> failure)>;

    // scheduler: the clock of the reply limit.
    explicit NativeCommandAudio(Scheduler& scheduler, QObject* parent = nullptr);

    std::int64_t currentRun() const { return _currentRun; }

    // Plays the recorded command of the language in force ("red", "circle", …).
    // A command that is not a plain clip name fails like a missing clip.
    void play(const std::string& command, double volume, Completion done = {});
    // Plays a recording file of at most maxRecordingBytes.
    void playFile(const std::filesystem::path& path, double volume, Completion done = {});
    // Stops the host's clip when it is still this player's latest; never fails.
    void cancel();

    // "assets/audio/commands/" + command + "-dorvi.mp3" in Polish, "-en.wav" otherwise.
    static std::string commandAsset(const std::string& command, const std::string& languageCode);

private:
    struct LoadedClip {
        ChannelValue::Bytes bytes;
        std::string error;
        static LoadedClip failed(std::string error) { return {{}, std::move(error)}; }
    };
    static std::int64_t nextRun();
    void loadAndPlay(std::function<LoadedClip()> load, double volume, Completion done);
    void _playBytes(ChannelValue::Bytes bytes, std::int64_t run, double volume, Completion done);

    Scheduler& _scheduler;
    MethodChannel _channel;
    std::int64_t _currentRun;
};

}  // namespace tarvona
