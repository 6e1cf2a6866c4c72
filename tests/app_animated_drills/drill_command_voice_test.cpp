/*
 * Drives a command drill from cue to live phase while a fake host decides when and how each "play"
 * call is answered. A start sends "play" through the audio object to the host, and the answer
 * comes back through the event loop, so the tests pump events before they look at the model. A
 * true answer opens the shooting window, while a false, missing or unsupported one leaves the
 * drill in its cue with an error. Pausing or disposing drops the pending cue, so its late answer
 * must change nothing. The last test needs no voice and checks how a stored round name is
 * displayed in English.
 */
#include <gtest/gtest.h>

#include "app/animated_drills/drill_model.h"
#include "app/l10n/status_translators.h"
#include "app/training/native_command_audio.h"
#include "engine/core/scheduler.h"
#include "tests/app_l10n/language_fixture.h"
#include "tests/support/fake_host.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::FakeHost;
using testing::pumpEventsUntil;

const Size scene{1600, 900};

// A command drill with voice over a scripted command channel and a manual clock
// for the player's reply limit.
class DrillVoiceTest : public ::testing::Test {
protected:
    // Declaration order matters: audio holds on to the scheduler and model to audio, so each is
    // built after what it uses and destroyed before it.
    FakeHost host{NativeCommandAudio::channelName};
    ManualScheduler scheduler;
    NativeCommandAudio audio{scheduler};
    DrillModel model{DrillKind::command, {.rounds = 3, .random = false}, &audio};

    DrillVoiceTest() {
        host.answer("cancel", ChannelValue());
        // A held "play" stays unanswered until release(), which lets a test inspect the model
        // between the call and its answer.
        host.setTiming("play", FakeHost::Timing::held);
    }
    void start() {
        model.reset({.awaitSignal = true, .demonstration = false});
        model.beginOnSignal();
    }
    // The count is a total since the fixture was built, so later waits must add to the calls
    // already made.
    void waitForPlays(std::size_t count) {
        ASSERT_TRUE(pumpEventsUntil([&] { return host.callsOf("play").size() >= count; }));
    }
    std::int64_t runOf(const MethodCall& call) { return call.arguments.find("run")->asInt().value_or(-1); }
};

TEST_F(DrillVoiceTest, TheWindowOpensWhenTheCommandHasBeenHeard) {
    host.answer("play", ChannelValue(true));
    start();
    EXPECT_EQ(model.phase, DrillPhase::cue);
    EXPECT_EQ(model.stageLabel(), "RUNDA 1/3 • SŁUCHAJ: CZERWONY");
    waitForPlays(1);
    EXPECT_EQ(host.callsOf("play")[0].arguments.find("volume")->asNumber(), 0.8);

    model.advance(scene, 0.3);  // the voice speaks; the clock runs, the phase stays
    EXPECT_EQ(model.phase, DrillPhase::cue);
    // The same aim scores target 0 once the phase is live; during the cue it yields no hit.
    EXPECT_EQ(model.shoot(model.center(0, scene), scene), std::nullopt);
    host.release("play");
    ASSERT_TRUE(pumpEventsUntil([&] { return model.phase == DrillPhase::live; }));
    EXPECT_NEAR(model.commandStart, 0.3, 1e-9);
    EXPECT_EQ(model.stageLabel(), "RUNDA 1/3 • TRAF: CZERWONY");

    // The clock now stands at 0.8, and the reaction is 0.8 - 0.3 = 0.5, counted from the heard
    // command and not from the round's start.
    model.advance(scene, 0.5);
    ASSERT_EQ(model.shoot(model.center(0, scene), scene), 0);
    EXPECT_NEAR(*model.shots.back().reactionTime, 0.5, 1e-9);
}

TEST_F(DrillVoiceTest, ACommandThatIsNotHeardWaitsForARetry) {
    enum class Failure { hostSaysFalse, noAnswerIn8s, noHandler };
    for (Failure failure : {Failure::hostSaysFalse, Failure::noAnswerIn8s, Failure::noHandler}) {
        switch (failure) {
            case Failure::hostSaysFalse:
                host.setTiming("play", FakeHost::Timing::atOnce);
                host.answer("play", ChannelValue(false));
                break;
            case Failure::noAnswerIn8s:
                host.setTiming("play", FakeHost::Timing::never);
                host.answer("play", ChannelValue(true));
                break;
            case Failure::noHandler:
                host.setTiming("play", FakeHost::Timing::atOnce);
                host.answer("play", MethodResponse{NotImplemented{}});
                break;
        }
        // Host and model are shared by the three passes, so calls are counted from these
        // baselines.
        const std::size_t playsBefore = host.callsOf("play").size();
        const std::size_t cancelsBefore = host.callsOf("cancel").size();
        start();
        waitForPlays(playsBefore + 1);
        if (failure == Failure::noAnswerIn8s) {
            // With the manual clock still at rest, silence alone must not raise the error; only
            // the 8000 ms step does.
            testing::drainEvents();
            EXPECT_FALSE(model.commandError.has_value());
            scheduler.advance(std::chrono::milliseconds(8000));
        }
        ASSERT_TRUE(pumpEventsUntil([&] { return model.commandError.has_value(); }));
        EXPECT_EQ(*model.commandError, "Nie udało się odtworzyć komendy.");
        EXPECT_EQ(model.phase, DrillPhase::cue);
        EXPECT_FALSE(model.cuePending);
        // The player is told to stop the clip of the failed play.
        const std::int64_t failedRun = runOf(host.callsOf("play").back());
        // A higher count alone would not show which play was cancelled, so the run number must
        // match too.
        EXPECT_TRUE(pumpEventsUntil([&] {
            const auto cancels = host.callsOf("cancel");
            return cancels.size() > cancelsBefore && runOf(cancels.back()) == failedRun;
        })) << static_cast<int>(failure);

        model.retryCommand();
        EXPECT_FALSE(model.commandError.has_value());
        // The retry is the second play of this pass: from a baseline of 2, the start makes 3 and
        // the retry 4.
        waitForPlays(playsBefore + 2);
        testing::drainEvents();
    }
}

TEST_F(DrillVoiceTest, PausingForgetsTheCueAndResumingSpeaksAgain) {
    host.answer("play", ChannelValue(true));
    start();
    waitForPlays(1);
    model.togglePause();
    EXPECT_FALSE(model.cuePending);
    ASSERT_FALSE(host.callsOf("cancel").empty());
    host.release("play");  // the late "heard" of the forgotten cue
    testing::drainEvents();
    EXPECT_EQ(model.phase, DrillPhase::cue);

    model.togglePause();
    // Resuming sends a fresh "play" rather than reviving the first, and only this second answer
    // may open the window.
    waitForPlays(2);
    host.release("play");
    ASSERT_TRUE(pumpEventsUntil([&] { return model.phase == DrillPhase::live; }));
}

TEST_F(DrillVoiceTest, ADisposedModelIgnoresTheLateAnswer) {
    host.answer("play", ChannelValue(true));
    start();
    waitForPlays(1);
    int notified = 0;
    // Connected before dispose(), so a notification from disposing itself would be counted as well
    // as one from the late answer.
    QObject::connect(&model, &ArenaModel::changed, [&] { ++notified; });
    model.dispose();
    ASSERT_FALSE(host.callsOf("cancel").empty());
    host.release("play");
    testing::drainEvents();
    EXPECT_EQ(model.phase, DrillPhase::cue);
    EXPECT_EQ(notified, 0);
}

using DrillRoundNames = testing::LanguageFixture;

TEST_F(DrillRoundNames, EnglishRendersTheStoredRoundName) {
    DrillModel model(DrillKind::command, {.random = false, .voice = false});
    model.reset({.awaitSignal = true, .demonstration = false});
    model.beginOnSignal();
    const ArenaSession session = model.snapshot();
    const Json& running = session.sessionSettings()->at("stages").at(0);
    // The name is read before the language changes, so the translator has to work from the stored
    // text.
    const QString name = QString::fromStdString(running["name"].get<std::string>());
    useEnglish();
    EXPECT_EQ(displayedReactiveStatus(child, name), "Round 1 — RED — in progress");
}

}  // namespace
}  // namespace tarvona
