#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/audio/audio_output.h"

namespace tarvona::host {

// One decoded sound and its playback on the output: position, volume with
// fades, pause, and a notice when it has played to its end. Main thread only.
class AudioPlayer {
public:
    // Called once per playback that ends by itself: true at the end of the sound,
    // false when the output broke under it. Not called after stop or destruction.
    using Finished = std::function<void(bool success)>;

    // Decodes data; null with the decoder's description in error when it cannot.
    static std::unique_ptr<AudioPlayer> fromData(AudioOutput& output, const std::vector<std::uint8_t>& data,
                                                 std::string& error);
    AudioPlayer(AudioOutput& output, std::shared_ptr<const AudioClip> clip);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    double duration_s() const { return _clip->duration_s(); }
    // The output runs and the sound can start; false when there is no output.
    bool prepareToPlay();
    // Starts or resumes at the current position; false when there is no output.
    // Does nothing (true) while it already plays.
    bool play();
    // Halts and keeps the position.
    void pause();
    // Halts; the position stays where it was.
    void stop();
    bool isPlaying() const;
    // Clamped to 0..duration.
    void setCurrentTime(double position_s);
    double currentTime() const;
    // A linear gain, 0..1 expected; fade_s moves to it over that time while playing.
    void setVolume(float volume, double fade_s = 0.0);
    float volume() const { return _volume; }
    void setFinished(Finished finished) { _finished = std::move(finished); }

private:
    void ended(bool success);

    AudioOutput& _output;
    std::shared_ptr<const AudioClip> _clip;
    AudioMixer::VoiceId _voice = 0;
    bool _paused = false;
    double _position_s = 0.0;
    float _volume = 1.0f;
    Finished _finished;
};

}  // namespace tarvona::host
