#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/asset_path.h"
#include "host/audio/sound_decoder.h"

namespace tarvona::host {
namespace {

std::vector<std::uint8_t> assetBytes(const char* source) {
    std::ifstream in(assetPath(source), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The start sequence goes on when a ready call has been played to its end, so
// each call ends with its last sound, not with the synthesizer's pause.
TEST(VoiceAssets, EachReadyCallEndsWithItsLastSound) {
    for (const char* source : {"assets/audio/strzelec-gotow-dorvi.mp3", "assets/audio/shooter-ready-en.wav"}) {
        const DecodedSound sound = decodeSound(assetBytes(source));
        ASSERT_TRUE(sound.clip) << source << ": " << sound.error;
        const AudioClip& clip = *sound.clip;
        std::size_t lastLoud = 0;
        for (std::size_t i = 0; i < clip.samples.size(); ++i) {
            if (std::abs(clip.samples[i]) > 0.01f) lastLoud = i / static_cast<std::size_t>(clip.channels);
        }
        ASSERT_GT(lastLoud, 0u) << source;
        EXPECT_GT(clip.duration_s(), 0.5) << source;
        const double silence_s = static_cast<double>(clip.frames() - lastLoud) / clip.sampleRate;
        EXPECT_LT(silence_s, 0.06) << source;
    }
}

}  // namespace
}  // namespace tarvona::host
