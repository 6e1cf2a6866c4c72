/*
 * Checks what the timer and shot sounds send over their method channels and how they treat the
 * answers. A FakeHost stands at the other end of a channel, records the calls and replies with
 * prepared responses. Answers arrive through the event loop, so await() pumps events until the
 * completion has run, and the tests then compare the recorded arguments.
 */
#include <gtest/gtest.h>

#include "app/l10n/app_language.h"
#include "app/training/shot_audio.h"
#include "app/training/timer_start.h"
#include "engine/asset_path.h"
#include "engine/core/file_store.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::FakeHost;
using testing::pumpEventsUntil;

std::optional<std::string> await(const std::function<void(TimerAudio::Completion)>& call) {
    // The outer optional tells whether an answer came, the inner one holds the failure text, and
    // an empty inner one means success. A timeout returns "no answer", so it cannot pass for
    // success.
    std::optional<std::optional<std::string>> outcome;
    call([&](std::optional<std::string> failure) { outcome = failure; });
    EXPECT_TRUE(pumpEventsUntil([&] { return outcome.has_value(); }));
    return outcome.value_or(std::string("no answer"));
}

// An unreadable asset gives empty bytes, so a caller should check for that before comparing, or
// two missing files would look equal.
ChannelValue::Bytes assetBytes(const char* asset) {
    const auto text = readWholeFile(assetPath(asset));
    return text ? ChannelValue::Bytes(text->begin(), text->end()) : ChannelValue::Bytes{};
}

TEST(NativeTimerAudio, PrepareCarriesRunSettingsAndTheVoiceOfTheCurrentLanguage) {
    FakeHost host(NativeTimerAudio::channelName);
    host.answer("prepare", MethodResponse{ChannelValue{true}});
    std::string language = "pl";
    // The language is asked for at each prepare, so changing the variable between two calls is
    // enough to change the voice.
    NativeTimerAudio audio([&] { return language; });
    const TrainingTimerSettings settings;
    EXPECT_EQ(await([&](auto done) { audio.prepare(7, settings, done); }), std::nullopt);
    language = "en";
    EXPECT_EQ(await([&](auto done) { audio.prepare(8, settings, done); }), std::nullopt);

    const auto calls = host.callsOf("prepare");
    ASSERT_EQ(calls.size(), 2u);
    const auto& keys = *calls[0].arguments.asMap();
    // The argument map keeps its order, and the test fixes it: run and version come first and the
    // voice data last.
    EXPECT_EQ(keys.front().first, "run");
    EXPECT_EQ(keys[1].first, "version");
    EXPECT_EQ(keys.back().first, "voiceData");
    EXPECT_EQ(*calls[0].arguments.find("run"), ChannelValue{7});
    EXPECT_TRUE(calls[0].arguments.find("frequency")->isReal());
    const auto polish = assetBytes("assets/audio/strzelec-gotow-dorvi.mp3");
    const auto english = assetBytes("assets/audio/shooter-ready-en.wav");
    ASSERT_FALSE(polish.empty());
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(*calls[0].arguments.find("voiceData")->asBytes(), polish);
    EXPECT_EQ(*calls[1].arguments.find("voiceData")->asBytes(), english);

    const auto silent = settings.copyWith({.voice = false});
    EXPECT_EQ(await([&](auto done) { audio.prepare(9, silent, done); }), std::nullopt);
    // With the voice off the key is left out altogether, not sent with an empty value.
    EXPECT_FALSE(host.callsOf("prepare").back().arguments.contains("voiceData"));
}

TEST(NativeTimerAudio, LanguageSwitchBetweenRunsChangesTheVoice) {
    FakeHost host(NativeTimerAudio::channelName);
    host.answer("prepare", MethodResponse{ChannelValue{true}});
    // Built without a language function, so the voice has to follow AppLanguage, even when it
    // changes during the object's life.
    NativeTimerAudio audio;
    AppLanguage::choose("pl");
    EXPECT_EQ(await([&](auto done) { audio.prepare(1, TrainingTimerSettings{}, done); }), std::nullopt);
    AppLanguage::choose("en");
    EXPECT_EQ(await([&](auto done) { audio.prepare(2, TrainingTimerSettings{}, done); }), std::nullopt);
    const auto calls = host.callsOf("prepare");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(*calls[0].arguments.find("voiceData")->asBytes(), assetBytes("assets/audio/strzelec-gotow-dorvi.mp3"));
    EXPECT_EQ(*calls[1].arguments.find("voiceData")->asBytes(), assetBytes("assets/audio/shooter-ready-en.wav"));
}

TEST(NativeTimerAudio, AnythingButTrueFails) {
    FakeHost host(NativeTimerAudio::channelName);
    host.answer("speakReady", MethodResponse{ChannelValue{false}});
    host.answer("beep", MethodResponse{MethodError{"timerAudio", "Brak dźwięku", {}}});
    NativeTimerAudio audio([] { return std::string("pl"); });
    // A reply of false carries no reason, so the fixed text stands in for it; an error reply must
    // also end as a failure.
    EXPECT_EQ(await([&](auto done) { audio.speakReady(1, 0.8, done); }),
              std::string(NativeTimerAudio::unavailableText));
    EXPECT_NE(await([&](auto done) { audio.beep(1, done); }), std::nullopt);
    audio.cancel(1);  // no handler for "cancel": ignored
    EXPECT_TRUE(pumpEventsUntil([&] { return host.callsOf("cancel").size() == 1; }));
    EXPECT_EQ(*host.callsOf("cancel")[0].arguments.find("run"), ChannelValue{1});
}

TEST(NativeTimerAudio, NoHostMeansFailure) {
    NativeTimerAudio audio([] { return std::string("en"); });
    // With nobody on the channel the completion must still run, or the caller would wait for the
    // beep without end.
    EXPECT_NE(await([&](auto done) { audio.beep(3, done); }), std::nullopt);
}

TEST(TrainingShotAudio, SendsOnlyWhenShotSoundsAreOnAndAudible) {
    FakeHost host("tarvona_system/camera");
    host.answer("playTrainingSound", MethodResponse{ChannelValue{}});
    const TrainingTimerSettings on;
    TrainingShotAudio::play(on.copyWith({.shotSound = false}));
    TrainingShotAudio::play(on.copyWith({.shotVolume = 0.0}));
    TrainingShotAudio::play(on);
    TrainingShotAudio::impact(on, "steelHit");
    ASSERT_TRUE(pumpEventsUntil([&] { return host.calls().size() == 2; }));
    // Waiting for two calls would miss a third that comes late, so the queue is drained and the
    // count checked again.
    testing::drainEvents();
    ASSERT_EQ(host.calls().size(), 2u);
    // The muted and the zero-volume shot sent nothing, so the first recorded call is the third
    // play().
    EXPECT_EQ(host.calls()[0].arguments,
              ChannelValue::map({{"sound", "shot"}, {"shotProfile", "realistyczny"}, {"volume", 0.7}}));
    // An impact goes out at 0.35, half of the shot's 0.7, and carries no shot profile.
    EXPECT_EQ(host.calls()[1].arguments, ChannelValue::map({{"sound", "steelHit"}, {"volume", 0.35}}));
}

}  // namespace
}  // namespace tarvona
