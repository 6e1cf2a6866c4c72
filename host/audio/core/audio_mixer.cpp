/*
 * Mixes voices of varying rates and channel counts into stereo float frames. Control calls and
 * render run on different threads and share _voices under _mutex. render adds each voice into the
 * buffer through mixVoice, which advances its position and fade and marks it ended; an ended voice
 * stays listed, silent, until remove or a seek.
 */
#include "host/audio/core/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace tarvona::host {

namespace {

double clampedFrame(const AudioClip& clip, double position_s) {
    if (!std::isfinite(position_s) || position_s < 0.0) return 0.0;
    // The end itself is allowed: 3 s into a 2 s clip at 44100 Hz gives frame 88200, and the next
    // render ends the voice there.
    return std::min(position_s * clip.sampleRate, static_cast<double>(clip.frames()));
}

}  // namespace

AudioMixer::VoiceId AudioMixer::add(std::shared_ptr<const AudioClip> clip, double start_s, float volume) {
    Voice voice;
    voice.clip = std::move(clip);
    voice.position = clampedFrame(*voice.clip, start_s);
    voice.volume = voice.fadeTarget = volume;
    std::lock_guard lock(_mutex);
    voice.id = _nextId++;
    _voices.push_back(std::move(voice));
    return _voices.back().id;
}

void AudioMixer::remove(VoiceId voice) {
    // Declared outside the locked block, so a clip's samples are freed after the lock is released
    // and do not hold up render.
    std::shared_ptr<const AudioClip> released;
    {
        std::lock_guard lock(_mutex);
        auto found = std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
        if (found == _voices.end()) return;
        released = std::move(found->clip);
        _voices.erase(found);
    }
}

void AudioMixer::removeAll() {
    // Declared before the lock, so it is destroyed after the lock is released.
    std::vector<Voice> released;
    std::lock_guard lock(_mutex);
    released.swap(_voices);
}

void AudioMixer::setPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(_mutex);
    if (Voice* v = find(voice)) v->paused = paused;
}

void AudioMixer::setVolume(VoiceId voice, float target, double fade_s) {
    std::lock_guard lock(_mutex);
    Voice* v = find(voice);
    if (!v) return;
    // Counted in output frames, because mixVoice takes one fade step per output frame: 0.5 s is
    // 22050 frames whatever the clip's rate.
    const double frames = std::isfinite(fade_s) ? std::round(std::max(fade_s, 0.0) * outputSampleRate) : 0.0;
    v->fadeTarget = target;
    if (frames < 1.0) {
        v->volume = target;
        v->fadeFramesLeft = 0;
        return;
    }
    // The cap keeps a huge fade_s within the range of the integer cast.
    v->fadeFramesLeft = static_cast<std::int64_t>(std::min(frames, 1e9));
    v->fadeStep = static_cast<float>((target - v->volume) / static_cast<double>(v->fadeFramesLeft));
}

void AudioMixer::seek(VoiceId voice, double position_s) {
    std::lock_guard lock(_mutex);
    if (Voice* v = find(voice)) {
        v->position = clampedFrame(*v->clip, position_s);
        // Lets render mix the voice again; if the new position is the end, the next render marks
        // it ended once more.
        v->ended = false;
    }
}

double AudioMixer::position_s(VoiceId voice) const {
    std::lock_guard lock(_mutex);
    const Voice* v = find(voice);
    return v && v->clip->sampleRate > 0 ? v->position / v->clip->sampleRate : 0.0;
}

float AudioMixer::volume(VoiceId voice) const {
    std::lock_guard lock(_mutex);
    const Voice* v = find(voice);
    return v ? v->volume : 0.0f;
}

bool AudioMixer::contains(VoiceId voice) const {
    std::lock_guard lock(_mutex);
    return find(voice) != nullptr;
}

void AudioMixer::render(float* out, std::size_t frames, std::vector<VoiceId>& ended) {
    std::fill(out, out + frames * outputChannels, 0.0f);
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        if (voice.paused || voice.ended) continue;
        mixVoice(voice, out, frames);
        if (voice.ended) ended.push_back(voice.id);
    }
    // Clamped only after all voices are summed: 0.8 and 0.7 add up to 1.5 and go out as 1.0.
    for (std::size_t i = 0; i < frames * outputChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::mixVoice(Voice& voice, float* out, std::size_t frames) {
    const AudioClip& clip = *voice.clip;
    const std::size_t clipFrames = clip.frames();
    const auto channels = static_cast<std::size_t>(clip.channels);
    // A mono clip feeds channel 0 to both sides; beyond two channels only the first two are heard.
    const std::size_t right = channels > 1 ? 1 : 0;
    // Clip frames per output frame. At 22050 Hz it is 0.5, so output frame 3 reads position 1.5,
    // halfway between clip frames 1 and 2.
    const double step = static_cast<double>(clip.sampleRate) / outputSampleRate;
    for (std::size_t f = 0; f < frames; ++f) {
        if (voice.position >= static_cast<double>(clipFrames)) {
            voice.ended = true;
            return;
        }
        const auto index = static_cast<std::size_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
        // The last frame has no successor and blends with itself. clipFrames is at least 1 here,
        // as an empty clip has already returned above.
        const std::size_t next = std::min(index + 1, clipFrames - 1);
        const float* a = &clip.samples[index * channels];
        const float* b = &clip.samples[next * channels];
        out[2 * f] += voice.volume * (a[0] + fraction * (b[0] - a[0]));
        out[2 * f + 1] += voice.volume * (a[right] + fraction * (b[right] - a[right]));
        voice.position += step;
        if (voice.fadeFramesLeft > 0) {
            // The final step takes the target itself, so rounding in the added steps leaves no
            // error.
            voice.volume = --voice.fadeFramesLeft == 0 ? voice.fadeTarget : voice.volume + voice.fadeStep;
        }
    }
    // Reports a clip that ends exactly with this block now, not one pull later.
    if (voice.position >= static_cast<double>(clipFrames)) voice.ended = true;
}

// The caller must hold _mutex, and the pointer is good only until _voices changes.
AudioMixer::Voice* AudioMixer::find(VoiceId voice) {
    auto found = std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
    return found == _voices.end() ? nullptr : &*found;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId voice) const {
    return const_cast<AudioMixer*>(this)->find(voice);
}

}  // namespace tarvona::host
