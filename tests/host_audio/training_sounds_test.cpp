#include <gtest/gtest.h>

#include <optional>

#include "host/audio/training_sounds.h"
#include "tests/host_audio/recording_sink.h"
#include "tests/support/test_support.h"

namespace tarvona::host {
namespace {

// Remembers what it was asked to say.
class RecordingSpeaker : public Speaker {
public:
    struct Speech {
        std::string text, profile;
        int wordsPerMinute;
        float volume;
    };
    void speak(const std::string& text, const std::string& profile, int wordsPerMinute, float volume) override {
        said.push_back({text, profile, wordsPerMinute, volume});
    }
    std::vector<Speech> said;
};

class TrainingSoundsTest : public ::testing::Test {
protected:
    // Calls a handler the way the camera bridge does and waits for its answer.
    MethodResponse call(void (TrainingSounds::*handler)(const MethodCall&, std::shared_ptr<MethodResult>),
                        const ChannelValue& arguments) {
        std::optional<MethodResponse> response;
        // The reply arrives as encoded bytes, so the test also passes through the real codec.
        auto result = std::make_shared<MethodResult>([&](ByteBuffer reply) { response = method_codec::decodeReply(reply); });
        (sounds.*handler)(MethodCall{"", arguments}, result);
        // Drops the test's own share, leaving the result alive only through what the handler kept
        // for its later answer.
        result.reset();
        EXPECT_FALSE(response.has_value()) << "answered before the main thread turned";
        tarvona::testing::pumpEventsUntil([&] { return response.has_value(); });
        // If the wait runs out, this gives a response that differs from the expected true or false
        // instead of reading an empty optional.
        return response.value_or(MethodResponse{Unavailable{}});
    }
    MethodResponse sound(const ChannelValue& arguments = {}) { return call(&TrainingSounds::playTrainingSound, arguments); }
    MethodResponse speak(const ChannelValue& arguments = {}) { return call(&TrainingSounds::speakCommand, arguments); }

    // The output and the speaker are declared before the sounds, which hold on to both and have to
    // be destroyed first.
    testing::RecordedOutput out;
    RecordingSpeaker speaker;
    TrainingSounds sounds{out.output, speaker};
};

const MethodResponse yes{ChannelValue(true)};

TEST_F(TrainingSoundsTest, WithoutArgumentsPingPlaysAtFullVolume) {
    EXPECT_EQ(sound(), yes);
    const AudioPlayer* ping = sounds.systemSound(SystemSound::ping);
    ASSERT_NE(ping, nullptr);
    EXPECT_TRUE(ping->isPlaying());
    EXPECT_FLOAT_EQ(ping->volume(), 1.0f);
    // isPlaying alone would not show that the mix carries the sound, so a tenth of a second is
    // pulled and measured.
    EXPECT_GT(testing::loudest(out.sink->pull(4410)), 0.3f);
}

TEST_F(TrainingSoundsTest, EachWordPlaysItsSystemSoundAndUnknownWordsPing) {
    struct Case {
        ChannelValue word;
        SystemSound sound;
    };
    // Words are matched with their case, so "Shot" is not a shot but an unknown word. A value that
    // is not text, such as 42, also falls back to ping.
    const Case cases[] = {{"paperHit", SystemSound::pop}, {"steelHit", SystemSound::glass}, {"miss", SystemSound::funk},
                          {"end", SystemSound::basso},    {"hit", SystemSound::ping},       {"Shot", SystemSound::ping},
                          {42, SystemSound::ping}};
    for (const Case& c : cases) {
        EXPECT_EQ(sound(ChannelValue::map({{"sound", c.word}})), yes);
        const AudioPlayer* player = sounds.systemSound(c.sound);
        ASSERT_NE(player, nullptr) << c.word.debugString();
        EXPECT_TRUE(player->isPlaying()) << c.word.debugString();
    }
    // Shots are counted apart from system sounds, and none of the words above may start one.
    EXPECT_EQ(sounds.playingShots(), 0u);
}

TEST_F(TrainingSoundsTest, ShotsPlayBesideEachOtherWithTheirProfileAndClampedVolume) {
    struct Case {
        ChannelValue profile;
        double duration_s;
    };
    for (const Case& c : {Case{"Suchy trening", 3307 / 44100.0}, Case{"Tłumiony", 6174 / 44100.0},
                          Case{"", 6174 / 44100.0}, Case{{}, 6174 / 44100.0}}) {
        // A volume of 1.7 has to be lowered to 1.0.
        ChannelValue arguments = ChannelValue::map({{"sound", "shot"}, {"volume", 1.7}});
        if (!c.profile.isNull()) arguments.set("shotProfile", c.profile);
        EXPECT_EQ(sound(arguments), yes);
    }
    // Nothing has been pulled yet, so no shot has advanced and all four are still counted.
    EXPECT_EQ(sounds.playingShots(), 4u);
    // The count falls only as the mix is pulled to the end of the shots and the main thread runs.
    EXPECT_TRUE(out.playUntil([&] { return sounds.playingShots() == 0; }));
    // Four shots at full volume overlapped: the sum was clipped at full scale.
    EXPECT_FLOAT_EQ(testing::loudest(out.sink->heard), 1.0f);
}

// A negative volume is raised to 0. The player still exists and its volume can be read, so the
// request is carried out silently rather than refused.
TEST_F(TrainingSoundsTest, NegativeVolumeIsSilentButStillAnsweredTrue) {
    EXPECT_EQ(sound(ChannelValue::map({{"sound", "shot"}, {"volume", -0.3}})), yes);
    EXPECT_EQ(sound(ChannelValue::map({{"sound", "end"}, {"volume", -0.3}})), yes);
    EXPECT_FLOAT_EQ(sounds.systemSound(SystemSound::basso)->volume(), 0.0f);
    EXPECT_EQ(testing::loudest(out.sink->pull(4410)), 0.0f);
}

TEST_F(TrainingSoundsTest, WithoutASoundServerEverySoundIsStillAnsweredTrue) {
    out.sink->available = false;
    EXPECT_EQ(sound(ChannelValue::map({{"sound", "shot"}})), yes);
    EXPECT_EQ(sound(ChannelValue::map({{"sound", "miss"}})), yes);
    // A shot that could not start must not stay in the count, since nothing would ever play it to
    // its end.
    EXPECT_EQ(sounds.playingShots(), 0u);
}

TEST_F(TrainingSoundsTest, SpeakCommandTrimsTheTextAndFallsBackToTheReadyQuestion) {
    struct Case {
        ChannelValue text;
        const char* said;
    };
    // Spaces, tabs and line breaks are trimmed from both ends. Text that is then empty, absent or
    // not a string is replaced by the Polish question whether the shooter is ready.
    for (const Case& c : {Case{"  \n Cel!\t\n", "Cel!"}, Case{"   \n ", "Strzelec gotów?"}, Case{{}, "Strzelec gotów?"},
                          Case{7, "Strzelec gotów?"}}) {
        ChannelValue arguments = ChannelValue::map({{"voiceProfile", "Męski"}});
        if (!c.text.isNull()) arguments.set("text", c.text);
        EXPECT_EQ(speak(arguments), yes);
        // back() on an empty vector is undefined, so the test stops here if nothing was said.
        ASSERT_FALSE(speaker.said.empty());
        EXPECT_EQ(speaker.said.back().text, c.said);
        EXPECT_EQ(speaker.said.back().profile, "męski");  // lower-cased beyond ASCII
        EXPECT_EQ(speaker.said.back().wordsPerMinute, 178);
        EXPECT_FLOAT_EQ(speaker.said.back().volume, 1.0f);
    }
    // Without arguments the voice profile has a default as well as the text.
    EXPECT_EQ(speak(), yes);
    EXPECT_EQ(speaker.said.back().profile, "żeńsk");
}

// Covers the gap between the call and its deferred work: the sounds are destroyed while the work
// is queued, so it has to notice that before touching them or the speaker.
TEST(TrainingSoundsGone, SpeakCommandAnswersFalseWhenTheSoundsAreGoneBeforeTheTurn) {
    testing::RecordedOutput out;
    RecordingSpeaker speaker;
    std::optional<MethodResponse> response;
    {
        // The inner block destroys the sounds, and the test's share of the result, before events
        // run. The response lives outside it because the reply is written there later.
        TrainingSounds sounds(out.output, speaker);
        auto result = std::make_shared<MethodResult>([&](ByteBuffer reply) { response = method_codec::decodeReply(reply); });
        sounds.speakCommand(MethodCall{"speakCommand", {}}, result);
    }
    tarvona::testing::pumpEventsUntil([&] { return response.has_value(); });
    EXPECT_EQ(response, MethodResponse{ChannelValue(false)});
    EXPECT_TRUE(speaker.said.empty());
}

}  // namespace
}  // namespace tarvona::host
