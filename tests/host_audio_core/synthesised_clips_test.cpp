/*
 * Pins down the sounds that are computed rather than loaded: the WAV wrapper, the buzzer, the
 * shots and the system sounds. The generators return 16-bit mono samples, and the WAV wrapper puts
 * a 44-byte header before them. Some tests compare exact first samples, so a change in rounding,
 * noise or clipping shows up at once; others check broad traits such as length, loudness and rough
 * pitch, which leave room to retune a sound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "host/audio/core/buzzer_clip.h"
#include "host/audio/core/shot_clip.h"
#include "host/audio/core/system_sound_clips.h"
#include "host/audio/core/wav_clip.h"

namespace tarvona::host {
namespace {

std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Bytes are little-endian: 44 AC 00 00 reads as 0x44 + 0xAC00 = 44100. The top byte is cast
    // before its shift because a byte of 0x80 or more, promoted to int, would be shifted into the
    // sign bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::vector<std::int16_t> firstSamples(const std::vector<std::int16_t>& samples, std::size_t count) {
    // The count is held to the clip's length, so a clip that is too short fails the comparison
    // instead of being read past its end.
    return {samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(std::min(count, samples.size()))};
}

TEST(WavClip, HeaderDescribesSixteenBitMonoAt44100) {
    const std::vector<std::int16_t> samples{0, -1, 32767, -32768};
    const auto bytes = wavClip(samples);
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the first 8 bytes of the file: 52 - 8 = 44, which is 36 header
    // bytes plus 8 bytes for the four samples.
    EXPECT_EQ(read32(bytes, 4), 36u + 8u);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(read32(bytes, 16), 16u);
    EXPECT_EQ(read16(bytes, 20), 1u);
    EXPECT_EQ(read16(bytes, 22), 1u);
    EXPECT_EQ(read32(bytes, 24), 44100u);
    // Bytes per second: 44100 samples of 2 bytes on one channel.
    EXPECT_EQ(read32(bytes, 28), 88200u);
    EXPECT_EQ(read16(bytes, 32), 2u);
    EXPECT_EQ(read16(bytes, 34), 16u);
    EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
    EXPECT_EQ(read32(bytes, 40), 8u);
    EXPECT_EQ(read16(bytes, 44), 0u);
    // Negative samples are stored in two's complement, so -1 becomes 0xFFFF and -32768 becomes
    // 0x8000.
    EXPECT_EQ(read16(bytes, 46), 0xFFFFu);
    EXPECT_EQ(read16(bytes, 48), 0x7FFFu);
    EXPECT_EQ(read16(bytes, 50), 0x8000u);
}

TEST(BuzzerClip, GoldenSamplesAtThreeKilohertzAndHalfASecond) {
    const auto samples = buzzerSamples(3000.0, 0.5);
    ASSERT_EQ(samples.size(), 22050u);
    EXPECT_EQ(firstSamples(samples, 5), (std::vector<std::int16_t>{0, 80, 166, 243, 337}));
    const auto bytes = wavClip(samples);
    // 22050 samples take 44100 bytes, and the RIFF size adds the 36 header bytes.
    EXPECT_EQ(read32(bytes, 40), 44100u);
    EXPECT_EQ(read32(bytes, 4), 44136u);
}

TEST(BuzzerClip, LengthFollowsTheClampedDurationAndEndsInSilence) {
    struct Case {
        double duration_s;
        std::size_t samples;
    };
    for (const Case& c : {Case{0.2, 8820}, Case{1.0, 44100}, Case{0.3, 13230}}) {
        const auto samples = buzzerSamples(2000.0, c.duration_s);
        EXPECT_EQ(samples.size(), c.samples) << c.duration_s;
        // The 6 ms fall brings the last sample close to zero; the middle is loud.
        EXPECT_LT(std::abs(samples.back()), 200) << c.duration_s;
        const auto loudest = *std::max_element(samples.begin(), samples.end());
        EXPECT_GT(loudest, 15000) << c.duration_s;
    }
}

TEST(ShotClip, ProfilesFollowTheirWords) {
    struct Case {
        const char* profile;
        int samples;
        double decay;
        double gain;
    };
    // The words combine: "suchy" sets the length and the gain, "tłumiony" the decay. With both,
    // the gain is 0.4 and not 0.55. Empty text gives the same profile as "realistyczny".
    const Case cases[] = {
        {"realistyczny", 6174, 30, 0.82},  {"", 6174, 30, 0.82},         {"suchy trening", 3307, 30, 0.4},
        {"tłumiony", 6174, 42, 0.55},      {"suchy tłumiony", 3307, 42, 0.4},
    };
    for (const Case& c : cases) {
        const ShotProfile profile = shotProfileFor(c.profile);
        EXPECT_EQ(profile.sampleCount, c.samples) << c.profile;
        EXPECT_EQ(profile.bodyDecay_per_s, c.decay) << c.profile;
        EXPECT_EQ(profile.gain, c.gain) << c.profile;
        EXPECT_EQ(shotSamples(profile).size(), static_cast<std::size_t>(c.samples)) << c.profile;
    }
}

TEST(ShotClip, GoldenSamplesOfTheRealisticAndTheDryShot) {
    // The second sample needs the noise remainder in integer arithmetic.
    EXPECT_EQ(firstSamples(shotSamples(shotProfileFor("realistyczny")), 6),
              (std::vector<std::int16_t>{-32767, 15667, 32767, 32767, 6034, -32767}));
    // Both shots share noise and decay and differ here in gain: 7642 × 0.82 / 0.4 is about 15667,
    // the second sample above. The third, 18749, would scale to about 38435 and is therefore
    // clipped to 32767 in the louder shot.
    EXPECT_EQ(firstSamples(shotSamples(shotProfileFor("suchy trening")), 6),
              (std::vector<std::int16_t>{-16240, 7642, 18749, 17390, 2943, -17686}));
    // Two separate calls must agree, so the noise has to start from the same state in each call.
    EXPECT_EQ(shotSamples(shotProfileFor("tłumiony")), shotSamples(shotProfileFor("tłumiony")));
}

TEST(SystemSounds, TrainingWordsChooseTheirSoundExactly) {
    struct Case {
        const char* word;
        SystemSound sound;
        const char* name;
    };
    // Matching is case-sensitive: "miss" gives Funk, while "Miss" falls through to Ping.
    const Case cases[] = {
        {"paperHit", SystemSound::pop, "Pop"},   {"steelHit", SystemSound::glass, "Glass"},
        {"miss", SystemSound::funk, "Funk"},     {"end", SystemSound::basso, "Basso"},
        {"start", SystemSound::ping, "Ping"},    {"hit", SystemSound::ping, "Ping"},
        {"Shot", SystemSound::ping, "Ping"},     {"Miss", SystemSound::ping, "Ping"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(systemSoundForTraining(c.word), c.sound) << c.word;
        EXPECT_EQ(systemSoundName(systemSoundForTraining(c.word)), c.name) << c.word;
    }
}

// Zero crossings per second of the clip's first part: a rough pitch.
double crossingsPerSecond(const std::vector<std::int16_t>& samples, std::size_t count) {
    int crossings = 0;
    for (std::size_t i = 1; i < std::min(count, samples.size()); ++i) {
        // Zero counts as positive, so a wave that touches zero from above and rises again adds no
        // crossing.
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    }
    // A plain tone crosses zero twice per cycle, so 500 crossings per second mean about 250 Hz.
    // The division uses the requested count, so the clip must be at least that long or the rate
    // comes out too low.
    return crossings / (static_cast<double>(count) / wavClipSampleRate);
}

TEST(SystemSounds, EachSoundsLikeWhatItStandsFor) {
    // Whole clips are the keys, so five entries at the end prove that no two sounds are identical.
    std::set<std::vector<std::int16_t>> distinct;
    for (SystemSound sound : {SystemSound::pop, SystemSound::glass, SystemSound::funk, SystemSound::basso, SystemSound::ping}) {
        const auto samples = systemSoundSamples(sound);
        ASSERT_FALSE(samples.empty());
        EXPECT_EQ(samples, systemSoundSamples(sound)) << systemSoundName(sound);
        EXPECT_LT(std::abs(samples.front()), 100) << systemSoundName(sound) << " starts with a click";
        EXPECT_LT(std::abs(samples.back()), 3000) << systemSoundName(sound) << " is cut off";
        distinct.insert(samples);
    }
    EXPECT_EQ(distinct.size(), 5u);
    const auto length_s = [](SystemSound s) { return systemSoundSamples(s).size() / double(wavClipSampleRate); };
    // A paper hit is a short slap, a steel plate rings on, the end signal is held.
    EXPECT_LT(length_s(SystemSound::pop), 0.15);
    EXPECT_GT(length_s(SystemSound::glass), 1.0);
    EXPECT_GT(length_s(SystemSound::basso), length_s(SystemSound::funk));
    // The miss and the end signal are low; the steel ring and the ping are high.
    EXPECT_LT(crossingsPerSecond(systemSoundSamples(SystemSound::funk), 8000), 500);
    EXPECT_LT(crossingsPerSecond(systemSoundSamples(SystemSound::basso), 8000), 1200);
    EXPECT_GT(crossingsPerSecond(systemSoundSamples(SystemSound::glass), 8000), 1500);
    EXPECT_GT(crossingsPerSecond(systemSoundSamples(SystemSound::ping), 8000), 1500);
}

}  // namespace
}  // namespace tarvona::host
