/*
 * Connects the mixer to the sink and brings the end of each voice back to the main thread.
 * ensureRunning opens the sink with two callbacks for the sink's thread, which post finishVoices
 * and breakOutput to the main thread. A voice can start only while the output runs; after a break
 * the next ensureRunning opens the sink again.
 */
#include "host/audio/audio_output.h"

#include "engine/core/log.h"
#include "engine/main_thread.h"
#include "host/audio/pulse_audio_sink.h"

namespace tarvona::host {

AudioOutput::AudioOutput(std::unique_ptr<AudioSink> sink) : _sink(std::move(sink)) {}

AudioOutput::~AudioOutput() {
    _sink->close();
    _state->mixer.removeAll();
}

AudioOutput& AudioOutput::shared() {
    static AudioOutput output(std::make_unique<PulseAudioSink>());
    return output;
}

bool AudioOutput::ensureRunning() {
    if (_running) return true;
    std::weak_ptr<State> state = _state;
    std::weak_ptr<AudioOutput*> self = _self;
    std::vector<AudioMixer::VoiceId> ended;
    auto render = [state, ended](float* samples, std::size_t frames) mutable {
        auto shared = state.lock();
        if (!shared) return;
        // Cleared, not rebuilt, so the storage is reused between pulls; the posted task takes its
        // own copy.
        ended.clear();
        shared->mixer.render(samples, frames, ended);
        if (!ended.empty()) postToMainThread([state, voices = ended] { finishVoices(state, voices); });
    };
    auto broken = [self](const std::string& reason) {
        postToMainThread([self, reason] {
            if (auto output = self.lock()) (*output)->breakOutput(reason);
        });
    };
    std::string reason;
    _running = _sink->open(std::move(render), std::move(broken), reason);
    if (_running) {
        _unavailableReason.clear();
    } else if (reason != _unavailableReason) {
        // Logged only when the reason changes, so repeated failing attempts do not fill the log.
        _unavailableReason = reason;
        logLine("sound output unavailable: " + reason);
    }
    return _running;
}

AudioMixer::VoiceId AudioOutput::start(std::shared_ptr<const AudioClip> clip, double start_s, float volume, Ended ended) {
    if (!_running) return 0;
    const AudioMixer::VoiceId voice = _state->mixer.add(std::move(clip), start_s, volume);
    // The voice may already sound, but its end is handled by a task on this same thread, which
    // cannot run before the callback is stored.
    _state->ended[voice] = std::move(ended);
    return voice;
}

void AudioOutput::stop(AudioMixer::VoiceId voice) {
    _state->ended.erase(voice);
    _state->mixer.remove(voice);
}

void AudioOutput::finishVoices(const std::weak_ptr<State>& state, const std::vector<AudioMixer::VoiceId>& voices) {
    auto shared = state.lock();
    if (!shared) return;
    for (AudioMixer::VoiceId voice : voices) {
        auto found = shared->ended.find(voice);
        if (found == shared->ended.end()) continue;  // stopped meanwhile
        // Taken out of the map before the call, so the callback may itself start or stop voices.
        Ended ended = std::move(found->second);
        shared->ended.erase(found);
        shared->mixer.remove(voice);
        if (ended) ended(true);
    }
}

void AudioOutput::breakOutput(const std::string& reason) {
    logLine("sound output stopped: " + reason);
    _sink->close();
    _running = false;
    _unavailableReason = reason;
    std::map<AudioMixer::VoiceId, Ended> interrupted;
    // Map and mixer are emptied before the callbacks run, so a voice started from one of them is
    // kept.
    interrupted.swap(_state->ended);
    _state->mixer.removeAll();
    for (auto& [voice, ended] : interrupted) {
        if (ended) ended(false);
    }
}

}  // namespace tarvona::host
