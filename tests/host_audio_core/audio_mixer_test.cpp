/*
 * Checks the mixing arithmetic, timing and voice bookkeeping of the mixer without an audio device.
 * The tests add clips with known sample values, pull small blocks through the fixture's render
 * call and compare the interleaved left and right floats. The mixer and the list of ended voices
 * live in the fixture, so positions, fades and ended ids carry over from one render to the next
 * within a test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/audio/core/audio_mixer.h"

namespace tarvona::host {
namespace {

std::shared_ptr<const AudioClip> clipOf(int sampleRate, int channels, std::vector<float> samples) {
    return std::make_shared<AudioClip>(AudioClip{sampleRate, channels, std::move(samples)});
}

// A fixture that renders the mixer as the sound output would.
class MixerTest : public ::testing::Test {
protected:
    std::vector<float> render(std::size_t frames) {
        // Prefilled with 99 so that a frame the mixer leaves unwritten cannot pass for silence.
        std::vector<float> out(frames * outputChannels, 99.0f);
        mixer.render(out.data(), frames, ended);
        return out;
    }

    AudioMixer mixer;
    std::vector<AudioMixer::VoiceId> ended;
};

TEST_F(MixerTest, MonoPlaysOnBothSidesStereoKeepsItsSidesAndSilenceFollows) {
    mixer.add(clipOf(outputSampleRate, 1, {0.5f, -0.25f}), 0.0, 1.0f);
    mixer.add(clipOf(outputSampleRate, 2, {0.1f, 0.2f, 0.1f, 0.2f, 0.1f, 0.2f}), 0.0, 1.0f);
    const auto out = render(4);
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    EXPECT_FLOAT_EQ(out[1], 0.7f);
    // The second frame on the left is -0.25 + 0.1. From the third frame on the mono clip is over
    // and the stereo clip sounds alone.
    EXPECT_FLOAT_EQ(out[2], -0.15f);
    EXPECT_FLOAT_EQ(out[3], -0.05f);
    EXPECT_FLOAT_EQ(out[4], 0.1f);
    EXPECT_FLOAT_EQ(out[5], 0.2f);
    EXPECT_FLOAT_EQ(out[6], 0.0f);
    EXPECT_FLOAT_EQ(out[7], 0.0f);
}

TEST_F(MixerTest, EachVoiceEndsOnceInTheCallThatPlaysItsLastFrame) {
    const auto shortVoice = mixer.add(clipOf(outputSampleRate, 1, std::vector<float>(3, 0.1f)), 0.0, 1.0f);
    const auto longVoice = mixer.add(clipOf(outputSampleRate, 1, std::vector<float>(5, 0.1f)), 0.0, 1.0f);
    render(2);
    EXPECT_TRUE(ended.empty());
    // This block covers frames 2 and 3, and the three-frame voice runs out inside it. Rendering
    // appends to the list and does not clear it, so the next check sees both ids.
    render(2);
    EXPECT_EQ(ended, (std::vector<AudioMixer::VoiceId>{shortVoice}));
    render(2);
    EXPECT_EQ(ended, (std::vector<AudioMixer::VoiceId>{shortVoice, longVoice}));
    render(2);
    EXPECT_EQ(ended.size(), 2u);
    const auto empty = mixer.add(clipOf(outputSampleRate, 1, {}), 0.0, 1.0f);
    render(1);
    EXPECT_EQ(ended.back(), empty);
}

TEST_F(MixerTest, HalfRateClipIsResampledToTwiceAsManyFrames) {
    // 22050 Hz speech: every clip frame lasts two output frames.
    mixer.add(clipOf(outputSampleRate / 2, 1, {0.0f, 0.4f, 0.8f}), 0.0, 1.0f);
    const auto out = render(7);
    // Odd output frames lie midway between two clip frames, so 0.0 and 0.4 give 0.2. The last clip
    // frame has no successor and is held, which gives 0.8 twice.
    const float expected[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.8f, 0.0f};
    for (int f = 0; f < 7; ++f) EXPECT_NEAR(out[2 * f], expected[f], 1e-6) << f;
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(MixerTest, VolumeFadesLinearlyAndStops) {
    // A clip of constant 1.0 makes each output sample equal to the current volume.
    const auto voice = mixer.add(clipOf(outputSampleRate, 1, std::vector<float>(outputSampleRate, 1.0f)), 0.0, 0.0f);
    mixer.setVolume(voice, 0.65f, 0.08);  // 3528 frames
    const auto out = render(3528 + 10);
    EXPECT_NEAR(out[2 * 1764], 0.325f, 1e-3);
    EXPECT_FLOAT_EQ(mixer.volume(voice), 0.65f);
    EXPECT_FLOAT_EQ(out[2 * (3528 + 5)], 0.65f);
    mixer.setVolume(voice, 0.2f, 0.0);
    EXPECT_FLOAT_EQ(render(1)[0], 0.2f);
}

TEST_F(MixerTest, PauseHoldsThePositionAndSeekMovesIt) {
    std::vector<float> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100.0f;
    const auto voice = mixer.add(clipOf(outputSampleRate, 1, ramp), 0.0, 1.0f);
    render(10);
    mixer.setPaused(voice, true);
    EXPECT_FLOAT_EQ(render(5)[0], 0.0f);
    mixer.setPaused(voice, false);
    EXPECT_FLOAT_EQ(render(1)[0], 0.10f);
    mixer.seek(voice, 50.0 / outputSampleRate);
    EXPECT_FLOAT_EQ(render(1)[0], 0.50f);
    mixer.seek(voice, 10.0);  // past the end: ends at once
    render(1);
    EXPECT_EQ(ended, (std::vector<AudioMixer::VoiceId>{voice}));
    // An ended voice can still be sought and asked for its position until it is removed, and a
    // negative time is held at 0.
    mixer.seek(voice, -3.0);
    EXPECT_DOUBLE_EQ(mixer.position_s(voice), 0.0);
}

TEST_F(MixerTest, SumIsClippedAndRemovedVoicesFallSilent) {
    const auto a = mixer.add(clipOf(outputSampleRate, 1, std::vector<float>(10, 0.8f)), 0.0, 1.0f);
    mixer.add(clipOf(outputSampleRate, 1, std::vector<float>(10, 0.8f)), 0.0, 1.0f);
    EXPECT_FLOAT_EQ(render(1)[0], 1.0f);
    mixer.remove(a);
    EXPECT_FALSE(mixer.contains(a));
    EXPECT_FLOAT_EQ(render(1)[0], 0.8f);
    mixer.removeAll();
    EXPECT_FLOAT_EQ(render(1)[0], 0.0f);
}

}  // namespace
}  // namespace tarvona::host
