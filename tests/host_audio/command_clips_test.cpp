#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/asset_path.h"
#include "host/audio/sound_decoder.h"

namespace tarvona::host {
namespace {

std::vector<std::uint8_t> assetBytes(const std::string& source) {
    std::ifstream in(assetPath(source), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The drill opens its shooting window when a command has played to its end and
// measures the reaction from then, so each clip is one short word that starts
// and ends with its sound.
TEST(CommandClips, EachCommandIsOneShortWordWithoutSilenceAround) {
    constexpr float audible = 0.01f;
    for (const char* name : {"red", "blue", "green", "yellow", "orange", "purple", "circle", "triangle", "square",
                             "star", "diamond", "cross"}) {
        for (const char* ending : {"-dorvi.mp3", "-en.wav"}) {
            const std::string source = std::string("assets/audio/commands/") + name + ending;
            const DecodedSound sound = decodeSound(assetBytes(source));
            ASSERT_TRUE(sound.clip) << source << ": " << sound.error;
            const AudioClip& clip = *sound.clip;
            EXPECT_EQ(clip.channels, 1) << source;
            EXPECT_LT(clip.duration_s(), 1.5) << source;
            EXPECT_GT(clip.duration_s(), 0.2) << source;
            std::size_t first = clip.samples.size();
            std::size_t last = 0;
            for (std::size_t i = 0; i < clip.samples.size(); ++i) {
                if (std::abs(clip.samples[i]) <= audible) continue;
                first = std::min(first, i);
                last = i;
            }
            ASSERT_LT(first, clip.samples.size()) << source << " is silent";
            EXPECT_LT(static_cast<double>(first) / clip.sampleRate, 0.05) << source;
            EXPECT_LT(static_cast<double>(clip.frames() - 1 - last) / clip.sampleRate, 0.05) << source;
        }
    }
}

}  // namespace
}  // namespace tarvona::host
