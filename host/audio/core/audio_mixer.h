#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "host/audio/core/audio_clip.h"

namespace tarvona::host {

// Mixes the clips that play into one stereo stream at outputSampleRate.
// Each playing clip is a voice with its own position, volume (a linear gain,
// optionally faded over time) and pause state; a mono clip plays on both
// sides, a clip of more than two channels plays its first two, and other
// rates are resampled by linear interpolation.
//
// Thread safe: the main thread adds, changes and removes voices; the sound
// output's thread calls render. Each call holds one short lock.
class AudioMixer {
public:
    using VoiceId = std::uint64_t;

    // Starts a voice at start_s (clamped to the clip) and gives its id (never 0).
    VoiceId add(std::shared_ptr<const AudioClip> clip, double start_s, float volume);
    // Removes a voice; the clip is released on the calling thread.
    void remove(VoiceId voice);
    void removeAll();
    void setPaused(VoiceId voice, bool paused);
    // Moves the volume to target linearly over fade_s (0: at once).
    void setVolume(VoiceId voice, float target, double fade_s);
    void seek(VoiceId voice, double position_s);
    double position_s(VoiceId voice) const;
    float volume(VoiceId voice) const;
    bool contains(VoiceId voice) const;

    // Sound output thread: overwrites frames stereo frames of out with the mix,
    // clipped to -1..1, and appends to ended the voices that reached their end in
    // this call. An ended voice stays silent until it is removed.
    void render(float* out, std::size_t frames, std::vector<VoiceId>& ended);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // in frames of the clip
        float volume = 1.0f;
        float fadeTarget = 1.0f;
        float fadeStep = 0.0f;  // per output frame
        std::int64_t fadeFramesLeft = 0;
        bool paused = false;
        bool ended = false;
    };
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    static void mixVoice(Voice& voice, float* out, std::size_t frames);

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    VoiceId _nextId = 1;
};

}  // namespace tarvona::host
