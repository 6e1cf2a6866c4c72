#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/audio/audio_sink.h"
#include "host/audio/core/audio_mixer.h"

namespace tarvona::host {

// The host's one sound output: a mixer and the sink that plays it. Players
// start voices on it and hear on the main thread when a voice has played to
// its end (true) or when the output broke under it (false).
//
// Main thread only, except that the sink pulls the mix on its own thread.
class AudioOutput {
public:
    using Ended = std::function<void(bool success)>;

    explicit AudioOutput(std::unique_ptr<AudioSink> sink);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // The program's output through PulseAudio, created on first use.
    static AudioOutput& shared();

    // Opens the sink unless it runs; false when there is no output (see unavailableReason).
    bool ensureRunning();
    bool running() const { return _running; }
    const std::string& unavailableReason() const { return _unavailableReason; }

    // Starts clip at start_s with volume; ended is called once, on a later turn
    // of the main thread, unless the voice is stopped first. 0 when the output
    // does not run.
    AudioMixer::VoiceId start(std::shared_ptr<const AudioClip> clip, double start_s, float volume, Ended ended);
    // Removes a voice without calling its ended.
    void stop(AudioMixer::VoiceId voice);

    AudioMixer& mixer() { return _state->mixer; }

private:
    // Shared with the tasks that the sink's thread posts to the main thread, so
    // that a task arriving after the output is gone does nothing.
    struct State {
        AudioMixer mixer;
        std::map<AudioMixer::VoiceId, Ended> ended;  // main thread only
    };
    static void finishVoices(const std::weak_ptr<State>& state, const std::vector<AudioMixer::VoiceId>& voices);
    void breakOutput(const std::string& reason);

    std::unique_ptr<AudioSink> _sink;
    std::shared_ptr<State> _state = std::make_shared<State>();
    std::shared_ptr<AudioOutput*> _self = std::make_shared<AudioOutput*>(this);
    bool _running = false;
    std::string _unavailableReason;
};

}  // namespace tarvona::host
