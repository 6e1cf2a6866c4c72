#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <string>

#include "engine/channel_value.h"
#include "engine/core/scheduler.h"
#include "engine/method_channel.h"

namespace tarvona {

// The sound track of one showing of the start-up film, played by the host over
// "tarvona_system/intro". A new player is made for every showing. Every call
// waits at most replyLimit for the host; a host without the channel, an error
// reply and the time limit are all ignored, so the film never waits longer and
// never fails because of its sound. Once stopped, the player never prepares or
// plays again. Main thread only.
class NativeIntroAudio : public QObject {
    Q_OBJECT
public:
    static constexpr const char* channelName = "tarvona_system/intro";
    static constexpr const char* soundAsset = "assets/audio/startup-cinematic-v1.wav";
    static constexpr std::chrono::milliseconds replyLimit{1000};
    // A sound file larger than this is not the film's and is not sent.
    static constexpr std::uintmax_t largestSoundBytes = 16u << 20;

    // Called once when the call has settled (answered, refused, timed out or not sent).
    using Done = std::function<void()>;

    // scheduler: the clock of the reply limit; soundFile: the sound's path
    // (the application's asset unless a test gives another).
    explicit NativeIntroAudio(Scheduler& scheduler, QObject* parent = nullptr);
    NativeIntroAudio(Scheduler& scheduler, std::string soundFile, QObject* parent = nullptr);

    bool stopped() const { return _stopped; }

    // Reads the sound and hands its bytes to the host ("prepare"), unless stopped
    // meanwhile. A missing or unreadable sound sends nothing.
    void prepare(Done done = {});
    // Plays from seconds ("play"), silently when muted; nothing once stopped.
    void play(bool muted, double seconds, Done done = {});
    void pause();
    void setMuted(bool muted);
    // Marks the player stopped, then tells the host to drop its player.
    void stop();

private:
    void call(const std::string& method, const ChannelValue& arguments, Done done);

    Scheduler& _scheduler;
    std::string _soundFile;
    MethodChannel _channel;
    bool _stopped = false;
};

}  // namespace tarvona
