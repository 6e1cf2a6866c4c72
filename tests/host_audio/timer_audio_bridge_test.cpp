/*
 * Drives the timer bridge over its method channel as the application would and pulls the resulting
 * sound from a recording sink. prepare sets up a buzzer and, if asked, a ready call under a run
 * number; speakReady and beep must then name the same run, and cancel clears it. The answer to
 * speakReady is held back until the ready call ends or is stopped, so tests keep such answers in
 * slots and look at them later. Refusals come back as false, while data that cannot be decoded
 * comes back as an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <optional>

#include "host/audio/core/wav_clip.h"
#include "host/audio/timer_audio_bridge.h"
#include "tests/host_audio/recording_sink.h"
#include "tests/support/test_support.h"

namespace tarvona::host {
namespace {

using tarvona::testing::invokeAndWait;

// A short recorded ready call: 0.1 s of a quiet tone.
ChannelValue::Bytes readyCall() {
    // The peak of 3000 is about 0.09 of full scale, above the 0.05 that tests take as heard and
    // below the 0.1 they ask of the buzzer. A step of 0.05 radians per sample is about 351 Hz.
    std::vector<std::int16_t> samples(4410);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(3000 * std::sin(i * 0.05));
    return wavClip(samples);
}

// run is a ChannelValue rather than an integer so that tests can pass infinities and numbers out
// of range.
ChannelValue prepareArguments(ChannelValue run, bool withVoice = true) {
    ChannelValue arguments = ChannelValue::map({{"run", std::move(run)}, {"voice", withVoice}});
    if (withVoice) arguments.set("voiceData", readyCall());
    return arguments;
}

class TimerAudioBridgeTest : public ::testing::Test {
protected:
    MethodResponse call(const std::string& method, const ChannelValue& arguments = {}) {
        return invokeAndWait(app, method, arguments);
    }
    // Sends a call whose answer may come later.
    std::optional<MethodResponse>& callLater(const std::string& method, const ChannelValue& arguments) {
        // A list keeps its elements in place as it grows. The pending callback holds a pointer to
        // its slot and the caller a reference, and both would dangle if the slots moved.
        answers.emplace_back();
        auto* slot = &answers.back();
        app.invokeMethod(method, arguments, [slot](MethodResponse r) { *slot = std::move(r); });
        // Lets the bridge handle the call before this returns, so a slot still empty afterwards
        // means that the answer is being held back.
        tarvona::testing::drainEvents();
        return *slot;
    }

    // Comes before the bridge, which keeps using this output and must be destroyed first.
    testing::RecordedOutput out;
    TimerAudioBridge bridge{BinaryMessenger::instance(), out.output};
    MethodChannel app{"tarvona_system/timer", ChannelSide::application};
    std::list<std::optional<MethodResponse>> answers;
};

const MethodResponse yes{ChannelValue(true)};
const MethodResponse no{ChannelValue(false)};
const MethodResponse nothing{ChannelValue()};

// Frequency is held to 2000 to 4000 Hz, duration to 0.2 to 1.0 s and volume to 0 to 1. NaN falls
// to the lower bound, and an absent value takes the default of 3000 Hz, 0.5 s or 0.7.
TEST_F(TimerAudioBridgeTest, PrepareClampsTheBuzzer) {
    struct Case {
        ChannelValue frequency, duration, volume;
        double expectedHz, expectedDuration_s;
        float expectedVolume;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1500.0, 0.1, 1.5, 2000, 0.2, 1.0f},
        {5000.0, 2.0, -0.2, 4000, 1.0, 0.0f},
        {nan, nan, nan, 2000, 0.2, 0.0f},
        {{}, {}, {}, 3000, 0.5, 0.7f},
        {"3500", "1.0", "1", 3000, 0.5, 0.7f},  // wrong types count as absent
        {2500, 1, 1, 2500, 1.0, 1.0f},          // whole numbers serve as reals
    };
    int run = 0;
    for (const Case& c : cases) {
        ChannelValue arguments = ChannelValue::map({{"run", ++run}});
        // A null in the table means that the key is left out altogether, which is what brings in
        // the default.
        if (!c.frequency.isNull()) arguments.set("frequency", c.frequency);
        if (!c.duration.isNull()) arguments.set("beepDuration", c.duration);
        if (!c.volume.isNull()) arguments.set("volume", c.volume);
        ASSERT_EQ(call("prepare", arguments), yes);
        ASSERT_NE(bridge.buzzer(), nullptr);
        // A buzzer is a whole number of samples long, so the expected length is cut the same way:
        // 0.5 s is 22050 samples.
        EXPECT_DOUBLE_EQ(bridge.buzzer()->duration_s(), std::trunc(44100 * c.expectedDuration_s) / 44100) << run;
        EXPECT_FLOAT_EQ(bridge.buzzer()->volume(), c.expectedVolume) << run;
        // The pitch: zero crossings of the first 0.1 s that the sink hears.
        ASSERT_EQ(call("beep", ChannelValue::map({{"run", run}})), yes);
        const auto heard = out.sink->pull(4410);
        int crossings = 0;
        // Compares the left channel of neighbouring frames, at even indices. A tone crosses zero
        // twice per cycle, so 3000 Hz gives about 600 crossings in 0.1 s, and 600 / 0.1 / 2 is
        // 3000 again.
        for (std::size_t f = 1; f < 4410; ++f) crossings += (heard[2 * f - 2] < 0) != (heard[2 * f] < 0);
        if (c.expectedVolume > 0) EXPECT_NEAR(crossings / 0.1 / 2, c.expectedHz, 30) << run;
        else EXPECT_EQ(testing::loudest(heard), 0.0f) << run;
    }
}

TEST_F(TimerAudioBridgeTest, ReadyCallPlaysToItsEndOnceAndTheBuzzerStaysUntilCancel) {
    ASSERT_EQ(call("prepare", prepareArguments(7)), yes);
    auto& first = callLater("speakReady", ChannelValue::map({{"run", 7}}));
    EXPECT_EQ(call("speakReady", ChannelValue::map({{"run", 7}})), no);  // another one waits
    // The refused second request must not answer or disturb the first one.
    EXPECT_FALSE(first.has_value());
    EXPECT_TRUE(out.playUntil([&] { return first.has_value(); }));
    EXPECT_EQ(*first, yes);
    EXPECT_GT(testing::loudest(out.sink->heard), 0.05f);
    EXPECT_EQ(bridge.readyCall(), nullptr);
    EXPECT_EQ(call("speakReady", ChannelValue::map({{"run", 7}})), no);  // it plays once per prepare
    EXPECT_EQ(call("beep", ChannelValue::map({{"run", 7}})), yes);
    EXPECT_EQ(call("beep", ChannelValue::map({{"run", 7}})), yes);  // may be repeated
}

TEST_F(TimerAudioBridgeTest, ARunThatDoesNotMatchGetsFalseAndPlaysNothing) {
    ASSERT_EQ(call("prepare", prepareArguments(7)), yes);
    // A different number, a fraction, text and null all fail to match run 7; text is not
    // converted.
    for (const ChannelValue& run : {ChannelValue(8), ChannelValue(7.5), ChannelValue("7"), ChannelValue()}) {
        EXPECT_EQ(call("beep", ChannelValue::map({{"run", run}})), no) << run.debugString();
        EXPECT_EQ(call("speakReady", ChannelValue::map({{"run", run}})), no) << run.debugString();
    }
    EXPECT_EQ(testing::loudest(out.sink->pull(4410)), 0.0f);
    EXPECT_EQ(call("beep", ChannelValue::map({{"run", 7.0}})), yes);  // a whole real serves as the run
    EXPECT_GT(testing::loudest(out.sink->pull(4410)), 0.1f);
}

TEST_F(TimerAudioBridgeTest, RunThatIsNotAFiniteNumberInRangeIsRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    // A run has to fit a signed 64-bit integer. The last value is 2 to the power 63, one more than
    // the largest such integer, and converting it or the others would be undefined behaviour, so
    // the check has to come before the conversion.
    for (const ChannelValue& run : {ChannelValue(std::numeric_limits<double>::quiet_NaN()), ChannelValue(inf),
                                    ChannelValue(1e30), ChannelValue(-1e19), ChannelValue(9223372036854775808.0)}) {
        EXPECT_EQ(call("prepare", prepareArguments(run)), no) << run.debugString();
        EXPECT_EQ(bridge.buzzer(), nullptr);
    }
}

TEST_F(TimerAudioBridgeTest, PrepareWithoutRunCancelsAndAnswersAWaitingReadyCallFalse) {
    ASSERT_EQ(call("prepare", prepareArguments(7)), yes);
    auto& waiting = callLater("speakReady", ChannelValue::map({{"run", 7}}));
    // Lacking a run, this prepare is refused, but it still clears what run 7 had set up.
    EXPECT_EQ(call("prepare", ChannelValue::map({{"frequency", 2500}})), no);
    // Already answered when the refused prepare returns, with no further events needed.
    ASSERT_TRUE(waiting.has_value());
    EXPECT_EQ(*waiting, no);
    EXPECT_EQ(call("beep", ChannelValue::map({{"run", 7}})), no);
    EXPECT_EQ(bridge.buzzer(), nullptr);
    // The ready call was stopped: it is not heard, and its end answers nothing.
    EXPECT_EQ(testing::loudest(out.sink->pull(8820)), 0.0f);
    tarvona::testing::drainEvents();
}

TEST_F(TimerAudioBridgeTest, VoiceWithoutDataFailsAndLeavesNothingPrepared) {
    // Missing voice data is answered with false rather than an error, and the buzzer is not kept
    // either.
    EXPECT_EQ(call("prepare", ChannelValue::map({{"run", 3}, {"voice", true}})), no);
    EXPECT_EQ(call("beep", ChannelValue::map({{"run", 3}})), no);
}

TEST_F(TimerAudioBridgeTest, WithoutVoiceTheReadyCallIsRefusedButTheBuzzerPlays) {
    ASSERT_EQ(call("prepare", prepareArguments(3, false)), yes);
    EXPECT_EQ(call("speakReady", ChannelValue::map({{"run", 3}})), no);
    EXPECT_EQ(call("beep", ChannelValue::map({{"run", 3}})), yes);
}

TEST_F(TimerAudioBridgeTest, UndecodableReadyCallIsAnErrorAndNothingStaysPrepared) {
    // Run 3 is prepared first to show that the failed prepare for run 4 also discards the earlier
    // audio.
    ASSERT_EQ(call("prepare", prepareArguments(3, false)), yes);
    ChannelValue arguments = ChannelValue::map({{"run", 4}, {"voice", true}, {"voiceData", ChannelValue::Bytes(100, 7)}});
    const MethodResponse response = call("prepare", arguments);
    // get_if gives null when the response holds something other than an error, so the assertion
    // has to come before its fields are read.
    const auto* error = std::get_if<MethodError>(&response);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code, "timerAudio");
    EXPECT_FALSE(error->message.empty());
    EXPECT_EQ(call("beep", ChannelValue::map({{"run", 4}})), no);
    EXPECT_EQ(call("beep", ChannelValue::map({{"run", 3}})), no);
}

TEST_F(TimerAudioBridgeTest, CancelWithAnotherRunKeepsThePreparedAudio) {
    ASSERT_EQ(call("prepare", prepareArguments(7)), yes);
    // Only a valid run number that differs is ignored. A matching run, a run of the wrong type or
    // no run at all cancels, and the answer is null in each case.
    EXPECT_EQ(call("cancel", ChannelValue::map({{"run", 8}})), nothing);
    EXPECT_EQ(call("beep", ChannelValue::map({{"run", 7}})), yes);
    EXPECT_EQ(call("cancel", ChannelValue::map({{"run", "7"}})), nothing);  // not an integer: cancels
    EXPECT_EQ(call("beep", ChannelValue::map({{"run", 7}})), no);
    ASSERT_EQ(call("prepare", prepareArguments(9)), yes);
    EXPECT_EQ(call("cancel", ChannelValue::map({{"run", 9}})), nothing);
    EXPECT_EQ(call("beep", ChannelValue::map({{"run", 9}})), no);
    EXPECT_EQ(call("cancel"), nothing);
    // Method names are case-sensitive, so this one is unknown to the bridge.
    EXPECT_EQ(call("Beep", ChannelValue::map({{"run", 9}})), MethodResponse{NotImplemented{}});
}

TEST_F(TimerAudioBridgeTest, WithoutASoundServerPrepareFailsAndNothingCrashes) {
    out.sink->available = false;
    EXPECT_EQ(call("prepare", prepareArguments(1)), no);
    EXPECT_EQ(call("speakReady", ChannelValue::map({{"run", 1}})), no);
    EXPECT_EQ(call("beep", ChannelValue::map({{"run", 1}})), no);
    EXPECT_FALSE(out.output.unavailableReason().empty());
    // The server comes back: the next prepare opens the output.
    out.sink->available = true;
    EXPECT_EQ(call("prepare", prepareArguments(2)), yes);
}

TEST_F(TimerAudioBridgeTest, OutputThatBreaksAnswersTheWaitingReadyCallFalse) {
    ASSERT_EQ(call("prepare", prepareArguments(7)), yes);
    auto& waiting = callLater("speakReady", ChannelValue::map({{"run", 7}}));
    out.sink->pull(441);
    out.sink->breakDown();
    // The answer may arrive through the event queue after the break, hence the wait instead of a
    // direct check.
    EXPECT_TRUE(tarvona::testing::pumpEventsUntil([&] { return waiting.has_value(); }));
    EXPECT_EQ(*waiting, no);
    // The output must also let go of the broken sink, whose close clears the render callback.
    EXPECT_FALSE(out.sink->isOpen());
}

}  // namespace
}  // namespace tarvona::host
