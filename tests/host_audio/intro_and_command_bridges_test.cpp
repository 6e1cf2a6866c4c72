/*
 * Drives the intro and command audio bridges through their method channels and checks both the
 * answers and the sound. The bridges play into a recording sink, and the tests pull frames from
 * it, so playback moves on by the frames pulled and not by the clock: 441 frames are 10 ms at
 * 44100 Hz. Intro calls are waited for and answered at once, while a command's play stays
 * unanswered until its sound ends, is replaced or is cancelled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <optional>

#include "host/audio/command_audio_bridge.h"
#include "host/audio/core/wav_clip.h"
#include "host/audio/startup_audio_bridge.h"
#include "tests/host_audio/recording_sink.h"
#include "tests/support/test_support.h"

namespace tarvona::host {
namespace {

using tarvona::testing::invokeAndWait;

const MethodResponse yes{ChannelValue(true)};
const MethodResponse no{ChannelValue(false)};
// An answer without a value, which differs from no answer yet: the latter is an empty optional in
// the command tests.
const MethodResponse nothing{ChannelValue()};

// seconds of a steady tone at 44100 Hz.
ChannelValue::Bytes tone(double seconds, std::int16_t level = 8000) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 44100));
    // The sign flips at every sample, so each one has the full level and even a pull of a few
    // frames shows the true loudness. No sample is zero, which the count of loud frames below
    // relies on.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = i % 2 ? level : static_cast<std::int16_t>(-level);
    return wavClip(samples);
}

class IntroBridgeTest : public ::testing::Test {
protected:
    MethodResponse call(const std::string& method, const ChannelValue& arguments = {}) {
        return invokeAndWait(app, method, arguments);
    }
    testing::RecordedOutput out;
    // Built from out.output, so out is declared first and is destroyed after the bridge.
    StartupAudioBridge bridge{BinaryMessenger::instance(), out.output};
    MethodChannel app{"tarvona_system/intro", ChannelSide::application};
};

// The known methods answer with an empty value even when there is no player, while an unknown one
// such as "seek" is told apart as not implemented.
TEST_F(IntroBridgeTest, CallsBeforePrepareAnswerNothingAndDoNothing) {
    for (const char* method : {"play", "pause", "mute", "stop"}) EXPECT_EQ(call(method), nothing) << method;
    EXPECT_EQ(bridge.player(), nullptr);
    EXPECT_EQ(call("seek"), MethodResponse{NotImplemented{}});
}

TEST_F(IntroBridgeTest, MissingOrUndecodableAudioIsAnIntroAudioError) {
    const MethodResponse missing = call("prepare", ChannelValue::map({{"data", "not bytes"}}));
    EXPECT_EQ(missing, (MethodResponse{MethodError{"introAudio", "Missing audio", {}}}));
    // A good sound comes first so that the null player at the end shows that the failed prepare
    // dropped it.
    ASSERT_EQ(call("prepare", ChannelValue::map({{"data", tone(1.0)}})), nothing);
    const MethodResponse broken = call("prepare", ChannelValue::map({{"data", ChannelValue::Bytes(64, 1)}}));
    const auto* error = std::get_if<MethodError>(&broken);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code, "introAudio");
    EXPECT_FALSE(error->message.empty());
    EXPECT_EQ(bridge.player(), nullptr);  // the earlier sound is gone too
}

TEST_F(IntroBridgeTest, PlayStartsAtTheClampedPositionWithItsVolume) {
    ASSERT_EQ(call("prepare", ChannelValue::map({{"data", tone(1.0)}})), nothing);
    struct Case {
        ChannelValue seconds;
        double expected_s;
    };
    // The sound lasts 1 s, so 5.0 is held to 1.0 and -2.0 to 0.0; a value that is no number starts
    // at 0.
    for (const Case& c : {Case{0.25, 0.25}, Case{5.0, 1.0}, Case{-2.0, 0.0}, Case{"x", 0.0}}) {
        ASSERT_EQ(call("play", ChannelValue::map({{"seconds", c.seconds}})), nothing);
        EXPECT_NEAR(bridge.player()->currentTime(), c.expected_s, 1e-9) << c.seconds.debugString();
        EXPECT_FLOAT_EQ(bridge.player()->volume(), 0.65f);
        ASSERT_EQ(call("pause"), nothing);
    }
    // Muted from the start means silence in the very first frames, with no fade heard.
    ASSERT_EQ(call("play", ChannelValue::map({{"muted", true}})), nothing);
    EXPECT_EQ(testing::loudest(out.sink->pull(441)), 0.0f);
}

TEST_F(IntroBridgeTest, MuteFadesOverEightyMillisecondsAndUnmuteReturnsToPlayingVolume) {
    ASSERT_EQ(call("prepare", ChannelValue::map({{"data", tone(2.0)}})), nothing);
    ASSERT_EQ(call("play"), nothing);
    const float full = testing::loudest(out.sink->pull(441));
    // The tone's peak is 8000 / 32768, about 0.244, and the playing volume 0.65 brings it to about
    // 0.159.
    EXPECT_NEAR(full, 0.65f * 8000 / 32768, 1e-3);
    ASSERT_EQ(call("mute", ChannelValue::map({{"muted", true}})), nothing);
    // Eighty milliseconds are 3528 frames, so 1764 are half. The ten frames read next move the
    // fade by less than 0.3 % of the full level, well within the 2 % allowed.
    out.sink->pull(1764);                                          // half the fade
    EXPECT_NEAR(testing::loudest(out.sink->pull(10)), full / 2, full * 0.02);
    out.sink->pull(1764);
    EXPECT_EQ(testing::loudest(out.sink->pull(441)), 0.0f);
    ASSERT_EQ(call("mute", ChannelValue::map({{"muted", false}})), nothing);
    out.sink->pull(3528);
    EXPECT_NEAR(testing::loudest(out.sink->pull(441)), full, 1e-4);  // 0.65, not 1
    ASSERT_EQ(call("stop"), nothing);
    EXPECT_EQ(bridge.player(), nullptr);
    EXPECT_EQ(testing::loudest(out.sink->pull(441)), 0.0f);
}

class CommandBridgeTest : public ::testing::Test {
protected:
    // Returns the slot that the answer will fill, still empty while the sound plays. Draining the
    // events first lets an answer given at once arrive before the caller looks.
    std::optional<MethodResponse>& play(ChannelValue arguments) {
        answers.emplace_back();
        auto* slot = &answers.back();
        app.invokeMethod("play", arguments, [slot](MethodResponse r) { *slot = std::move(r); });
        tarvona::testing::drainEvents();
        return *slot;
    }
    testing::RecordedOutput out;
    CommandAudioBridge bridge{BinaryMessenger::instance(), out.output};
    MethodChannel app{"tarvona_system/command", ChannelSide::application};
    // A list, because its elements stay in place as it grows: the callbacks and the tests keep
    // pointers and references to earlier slots while later plays add new ones.
    std::list<std::optional<MethodResponse>> answers;
};

TEST_F(CommandBridgeTest, ANewPlayAnswersTheEarlierFalseThenPlaysToItsEnd) {
    auto& first = play(ChannelValue::map({{"run", 1}, {"data", tone(0.5)}}));
    out.sink->pull(441);
    EXPECT_FALSE(first.has_value());
    auto& second = play(ChannelValue::map({{"run", 2}, {"data", tone(0.1)}, {"volume", 1.0}}));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, no);
    EXPECT_FALSE(second.has_value());
    EXPECT_TRUE(out.playUntil([&] { return second.has_value(); }));
    EXPECT_EQ(*second, yes);
    EXPECT_EQ(bridge.player(), nullptr);
    // The first command's rest was never heard after it was replaced: the whole
    // recording lasts about 10 ms of the first and 100 ms of the second.
    std::size_t loudFrames = 0;
    // The sink records two samples per frame, so index 2 * f looks at the first channel and counts
    // each frame once.
    for (std::size_t f = 0; f < out.sink->heard.size() / 2; ++f) loudFrames += out.sink->heard[2 * f] != 0.0f;
    EXPECT_NEAR(static_cast<double>(loudFrames), 441 + 4410, 441);
}

TEST_F(CommandBridgeTest, MissingOrUndecodableDataAnswersFalse) {
    EXPECT_EQ(*play(ChannelValue::map({{"run", 1}})), no);
    // The sound is good here and the run is what is missing; the next case has both, but bytes
    // that do not decode.
    EXPECT_EQ(*play(ChannelValue::map({{"data", tone(0.1)}})), no);
    EXPECT_EQ(*play(ChannelValue::map({{"run", 1}, {"data", ChannelValue::Bytes(64, 3)}})), no);
    // With the sink unavailable even a complete request answers false at once and leaves no
    // player.
    out.sink->available = false;
    EXPECT_EQ(*play(ChannelValue::map({{"run", 1}, {"data", tone(0.1)}})), no);
    EXPECT_EQ(bridge.player(), nullptr);
}

TEST_F(CommandBridgeTest, CancelStopsOnlyItsOwnRun) {
    auto& playing = play(ChannelValue::map({{"run", 5}, {"data", tone(1.0)}}));
    // Cancelling a run that is not playing still gets a normal answer, so only the empty slot
    // shows that run 5 goes on.
    EXPECT_EQ(invokeAndWait(app, "cancel", ChannelValue::map({{"run", 6}})), nothing);
    EXPECT_FALSE(playing.has_value());
    EXPECT_EQ(invokeAndWait(app, "cancel", ChannelValue::map({{"run", 5}})), nothing);
    ASSERT_TRUE(playing.has_value());
    EXPECT_EQ(*playing, no);
    auto& next = play(ChannelValue::map({{"run", 7}, {"data", tone(1.0)}}));
    // Without a run number, cancel stops whatever is playing.
    EXPECT_EQ(invokeAndWait(app, "cancel"), nothing);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, no);
    EXPECT_EQ(testing::loudest(out.sink->pull(441)), 0.0f);
}

}  // namespace
}  // namespace tarvona::host
