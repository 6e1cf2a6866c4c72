/*
 * Plays one clip through at most one mixer voice at a time. While a voice exists the mixer holds
 * the true position and volume; without one, _position_s and _volume hold what the next play
 * starts with. The output is held by reference and must outlive the player.
 */
#include "host/audio/audio_player.h"

#include <algorithm>
#include <cmath>

#include "host/audio/sound_decoder.h"

namespace tarvona::host {

std::unique_ptr<AudioPlayer> AudioPlayer::fromData(AudioOutput& output, const std::vector<std::uint8_t>& data,
                                                   std::string& error) {
    DecodedSound decoded = decodeSound(data);
    if (!decoded.clip) {
        error = decoded.error;
        return nullptr;
    }
    return std::make_unique<AudioPlayer>(output, std::move(decoded.clip));
}

AudioPlayer::AudioPlayer(AudioOutput& output, std::shared_ptr<const AudioClip> clip)
    : _output(output), _clip(std::move(clip)) {}

// The callback that play hands to the output captures this, so the voice has to be stopped before
// the player goes.
AudioPlayer::~AudioPlayer() { stop(); }

bool AudioPlayer::prepareToPlay() { return _output.ensureRunning(); }

bool AudioPlayer::play() {
    if (_voice != 0) {
        if (_paused) _output.mixer().setPaused(_voice, false);
        _paused = false;
        return true;
    }
    if (!_output.ensureRunning()) return false;
    _voice = _output.start(_clip, _position_s, _volume, [this](bool success) { ended(success); });
    return _voice != 0;
}

void AudioPlayer::pause() {
    if (_voice == 0) return;
    _output.mixer().setPaused(_voice, true);
    _paused = true;
}

void AudioPlayer::stop() {
    if (_voice == 0) return;
    // Read before the voice is removed, since the mixer answers 0 for an unknown one. A stop
    // halfway through a fade from 1 to 0 keeps 0.5 as the volume of the next play.
    _position_s = _output.mixer().position_s(_voice);
    _volume = _output.mixer().volume(_voice);
    _output.stop(_voice);
    _voice = 0;
    _paused = false;
}

bool AudioPlayer::isPlaying() const { return _voice != 0 && !_paused; }

void AudioPlayer::setCurrentTime(double position_s) {
    // NaN would pass through clamp, so a position that is not finite becomes 0.
    _position_s = std::isfinite(position_s) ? std::clamp(position_s, 0.0, duration_s()) : 0.0;
    if (_voice != 0) _output.mixer().seek(_voice, _position_s);
}

double AudioPlayer::currentTime() const { return _voice != 0 ? _output.mixer().position_s(_voice) : _position_s; }

void AudioPlayer::setVolume(float volume, double fade_s) {
    _volume = volume;
    if (_voice != 0) _output.mixer().setVolume(_voice, volume, fade_s);
}

void AudioPlayer::ended(bool success) {
    _voice = 0;
    _paused = false;
    // Unlike stop, an ending rewinds, so the next play starts from the beginning.
    _position_s = 0.0;
    if (_finished) _finished(success);
}

}  // namespace tarvona::host
