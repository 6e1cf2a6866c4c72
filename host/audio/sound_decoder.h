#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/audio/core/audio_clip.h"

namespace tarvona::host {

// The longest sound the host accepts: 10 minutes of 48 kHz stereo, counted in samples.
inline constexpr std::size_t maximumDecodedSamples = std::size_t{10} * 60 * 48000 * 2;

struct DecodedSound {
    std::shared_ptr<const AudioClip> clip;  // null when the data did not decode
    std::string error;                      // the decoder's description when it did not
};

// Thread safe. Decodes a WAV, MP3 or other file that libsndfile reads, held in
// memory, into float samples at the file's own rate and channel count. Data that
// is not sound, is empty, or holds more than maximumSamples is refused with a
// description.
DecodedSound decodeSound(const std::vector<std::uint8_t>& data, std::size_t maximumSamples = maximumDecodedSamples);

}  // namespace tarvona::host
