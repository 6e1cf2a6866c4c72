/*
 * Speaks through espeak-ng into an output that the tests pull by hand, then checks which voice was
 * chosen and how much sound came out. speak returns before there is anything to hear, so a test
 * first waits for isSpeaking and only then pulls until it turns false. The length of a speech is
 * measured by how far the sink's record of heard samples grew.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/audio/speech_synthesizer.h"
#include "tests/host_audio/recording_sink.h"
#include "tests/support/test_support.h"

namespace tarvona::host {
namespace {

class SpeechSynthesizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test bodies from running on a machine without voices.
        if (speech.voiceIdentifiers().empty()) GTEST_SKIP() << "espeak-ng has no voice data here";
    }
    // Has to stay before speech, which is constructed with a reference to this output and must be
    // destroyed first.
    testing::RecordedOutput out;
    SpeechSynthesizer speech{out.output};
};

TEST_F(SpeechSynthesizerTest, InstalledVoicesHaveLanguageRegionAndNameIdentifiers) {
    const auto voices = speech.voiceIdentifiers();
    EXPECT_NE(std::find(voices.begin(), voices.end(), "pl-pl polish"), voices.end());
    EXPECT_NE(std::find(voices.begin(), voices.end(), "en-us english (america)"), voices.end());
    for (const std::string& voice : voices) {
        EXPECT_EQ(voice.find("mbrola"), std::string::npos) << voice;
        EXPECT_NE(voice.find(' '), std::string::npos) << voice;
    }
}

TEST_F(SpeechSynthesizerTest, EachProfileChoosesItsVoiceAndSystemKeepsTheCurrentOne) {
    const auto voices = speech.voiceIdentifiers();
    struct Case {
        const char* profile;
        std::string voice;
    };
    // The order of the rows matters: one synthesizer serves them all, and a system profile is
    // expected to keep the voice of the row above.
    const Case cases[] = {
        {"żeńsk", "pl-pl polish"},
        {"system", "pl-pl polish"},  // kept
        {"angielski-en", "en-us english (america)"},
        {"męski-en", "en-us english (america, male)"},
        {"męski", "pl-pl polish (male)"},  // Polish still, not the first installed voice
        {"głos systemowy", "pl-pl polish (male)"},  // kept
    };
    for (const Case& c : cases) {
        speech.speak("Test", c.profile, 178, 1.0f);
        // Checked without running events in between, so speak must settle the voice before it
        // returns.
        EXPECT_EQ(speech.currentVoice(), c.voice) << c.profile;
    }
}

TEST_F(SpeechSynthesizerTest, TheMaleVoicesAreEspeakVariantsOfTheirLanguageAndSpeak) {
    const auto voices = speech.voiceIdentifiers();
    for (const char* male : {"pl-pl polish (male)", "en-us english (america, male)"}) {
        EXPECT_NE(std::find(voices.begin(), voices.end(), male), voices.end()) << male;
    }
    for (const char* profile : {"męski", "male-en"}) {
        speech.speak("Start", profile, 178, 1.0f);
        EXPECT_TRUE(out.waitUntil([&] { return speech.isSpeaking(); })) << profile;
        // 4410 frames are a tenth of a second.
        out.sink->pull(4410);
        EXPECT_GT(testing::loudest(out.sink->heard), 0.05f) << profile;
        EXPECT_TRUE(out.playUntil([&] { return !speech.isSpeaking(); })) << profile;
    }
}

TEST_F(SpeechSynthesizerTest, SpeechIsHeardAndANewSpeechCutsOffTheOldOne) {
    speech.speak("Strzelec gotów? Start!", "żeńsk", 178, 1.0f);
    EXPECT_TRUE(out.waitUntil([&] { return speech.isSpeaking(); }));
    const std::size_t before = out.sink->heard.size();
    out.sink->pull(4410);
    EXPECT_GT(testing::loudest(out.sink->heard), 0.05f);
    speech.speak("Stop", "żeńsk", 178, 1.0f);
    // The old speech has to stop within the speak call itself, while the new one is not yet ready
    // to play.
    EXPECT_FALSE(speech.isSpeaking());
    EXPECT_TRUE(out.waitUntil([&] { return speech.isSpeaking(); }));
    EXPECT_TRUE(out.playUntil([&] { return !speech.isSpeaking(); }));
    // The short word ends well before the long sentence would have.
    const double heard_s = static_cast<double>(out.sink->heard.size() - before) / 2 / outputSampleRate;
    EXPECT_LT(heard_s, 1.5);
}

TEST_F(SpeechSynthesizerTest, MarkupIsSpokenAsPlainText) {
    // As markup the break would add twenty seconds of silence; as plain text it is
    // read out in a few seconds.
    speech.speak("<speak>Start<break time=\"20s\"/>Stop</speak>", "żeńsk", 178, 1.0f);
    EXPECT_TRUE(out.waitUntil([&] { return speech.isSpeaking(); }));
    const std::size_t before = out.sink->heard.size();
    EXPECT_TRUE(out.playUntil([&] { return !speech.isSpeaking(); }));
    // Twelve seconds leaves room for reading the tags aloud, yet stays below the twenty seconds
    // that an obeyed break would take.
    EXPECT_LT(static_cast<double>(out.sink->heard.size() - before) / 2 / outputSampleRate, 12.0);
}

}  // namespace
}  // namespace tarvona::host
