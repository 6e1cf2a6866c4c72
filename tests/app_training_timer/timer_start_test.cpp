/*
 * Drives TimerStartController through its start sequence without real sound or real time. A start
 * asks the audio to prepare, speaks the ready call if voice is on, waits out the delay, asks for
 * the beep and then runs the caller's callback. The tests answer those audio requests by hand
 * through ScriptedAudio and move time with ManualScheduler, so a request must have been made
 * before it can be answered. The fixture records the phase at each change signal, and the failure
 * tests check that broken sound delays the start but does not prevent it.
 */
#include <gtest/gtest.h>

#include <deque>

#include "app/training/timer_start.h"

namespace tarvona {
namespace {

using namespace std::chrono_literals;

// Records every call and lets the test answer it when it wants.
class ScriptedAudio : public TimerAudio {
public:
    struct Call {
        std::string method;
        std::int64_t run;
        // Emptied once answered, so a call counts as pending for as long as this is set.
        Completion done;
    };
    // The settings are ignored, as the tests look at the order of the calls and their run numbers.
    void prepare(std::int64_t run, const TrainingTimerSettings&, Completion done) override {
        calls.push_back({"prepare", run, std::move(done)});
    }
    void speakReady(std::int64_t run, double, Completion done) override {
        calls.push_back({"speakReady", run, std::move(done)});
    }
    void beep(std::int64_t run, Completion done) override { calls.push_back({"beep", run, std::move(done)}); }
    void cancel(std::int64_t run) override { cancelled.push_back(run); }

    // Answers the oldest pending call of method.
    void answer(const std::string& method, bool ok = true) {
        for (auto& call : calls) {
            if (call.method == method && call.done) {
                // The callback is taken out and cleared before it runs. Moving alone need not
                // leave it empty, and running it can make the controller ask for the next step,
                // which adds to this same list.
                auto done = std::move(call.done);
                call.done = nullptr;
                // An empty optional means success; a text means failure.
                done(ok ? std::nullopt : std::optional<std::string>("false"));
                // Leaving at once matters: a call added by the callback invalidates the iterators
                // of this loop.
                return;
            }
        }
        FAIL() << "no pending " << method;
    }
    // Finds the newest call of a method, answered or not, and gives null when it was not asked
    // for. The tests use that null to show that no beep was requested.
    const Call* last(const std::string& method) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->method == method) return &*it;
        }
        return nullptr;
    }

    // A deque, because adding at the end keeps references to the earlier calls valid.
    std::deque<Call> calls;
    std::vector<std::int64_t> cancelled;
};

class TimerStartTest : public ::testing::Test {
protected:
    TimerStartTest() {
        // Notes the phase at every signal, even when it equals the one before, so the tests can
        // also count notifications.
        QObject::connect(&controller, &TimerStartController::changed, [this] { phases.push_back(controller.phase()); });
    }
    // Turns the random delay off so the moment of the beep can be worked out exactly.
    TrainingTimerSettings fixedDelay(double seconds, bool voice) const {
        return TrainingTimerSettings{}.copyWith({.voice = voice, .randomDelay = false, .fixedDelay = seconds});
    }

    ManualScheduler scheduler;
    ScriptedAudio audio;
    // Declared after the scheduler and the audio because it is built from both, and members are
    // built in the order they are declared.
    TimerStartController controller{audio, scheduler};
    std::vector<TimerStartPhase> phases;
    int started = 0;
};

TEST_F(TimerStartTest, VoiceWaitingSignalingRunning) {
    controller.start(fixedDelay(2, true), [&] { started++; });
    EXPECT_EQ(controller.phase(), TimerStartPhase::voice);
    audio.answer("prepare");
    audio.answer("speakReady");
    EXPECT_EQ(controller.phase(), TimerStartPhase::waiting);
    // The 2 s pause starts when the spoken call is answered: after 1999 ms there is no beep yet,
    // and one more millisecond brings it.
    scheduler.advance(1999ms);
    EXPECT_EQ(audio.last("beep"), nullptr);
    scheduler.advance(1ms);
    EXPECT_EQ(controller.phase(), TimerStartPhase::signaling);
    // The run begins when the beep is reported as finished, not when it is asked for.
    audio.answer("beep");
    EXPECT_EQ(controller.phase(), TimerStartPhase::running);
    EXPECT_EQ(started, 1);
    // The leading idle shows that a start first resets the controller and announces it.
    EXPECT_EQ(phases, (std::vector<TimerStartPhase>{TimerStartPhase::idle, TimerStartPhase::voice,
                                                     TimerStartPhase::waiting, TimerStartPhase::signaling,
                                                     TimerStartPhase::running}));
}

TEST_F(TimerStartTest, VoiceOffAndNoDelayBeepsRightAfterPrepare) {
    controller.start(fixedDelay(0, false), [&] { started++; });
    // Without voice the phase is already waiting, even though prepare has not been answered.
    EXPECT_EQ(controller.phase(), TimerStartPhase::waiting);
    EXPECT_EQ(audio.last("speakReady"), nullptr);
    audio.answer("prepare");
    // A delay of zero still goes through the scheduler, so the beep is not asked for until time is
    // advanced, if only by 0 ms.
    scheduler.advance(0ms);
    ASSERT_NE(audio.last("beep"), nullptr);
    audio.answer("beep");
    EXPECT_EQ(started, 1);
}

TEST_F(TimerStartTest, RestartWhileWaitingCancelsTheOldRunAndIgnoresItsLateReplies) {
    controller.start(fixedDelay(3, false), [&] { started++; });
    const std::int64_t firstRun = audio.last("prepare")->run;
    audio.answer("prepare");
    // No time has passed, so the first delay is still pending. Adding 10 instead of 1 tells the
    // callbacks apart: a total of 10 means the second ran once and the first did not run.
    controller.start(fixedDelay(3, false), [&] { started += 10; });
    const std::int64_t secondRun = audio.last("prepare")->run;
    EXPECT_NE(firstRun, secondRun);
    EXPECT_NE(std::find(audio.cancelled.begin(), audio.cancelled.end(), firstRun), audio.cancelled.end());
    scheduler.advance(5000ms);  // the old delay timer must not fire a beep
    EXPECT_EQ(audio.last("beep"), nullptr);
    // The new prepare was never answered in 5 s: the sequence goes on without sound.
    EXPECT_EQ(controller.phase(), TimerStartPhase::waiting);
    EXPECT_TRUE(controller.soundOff());
    audio.answer("prepare");  // a late answer changes nothing
    EXPECT_EQ(controller.phase(), TimerStartPhase::waiting);
    EXPECT_EQ(started, 0);
    // The pause follows the missed prepare, so by now it has ended, and the run starts without a
    // beep.
    scheduler.advance(3000ms);
    EXPECT_EQ(started, 10);
}

// Every way the sound can fail: the run still starts after the pause, on a shown
// signal that lasts the beep's length, and no failure message stops it.
TEST_F(TimerStartTest, WhenTheSoundFailsTheRunStartsOnAShownSignalAfterThePause) {
    // The failures follow the order of the sequence. Once an earlier step fails, the beep is not
    // asked for at all, so beepAsked is true just for the two beep failures.
    enum class Failure { prepareRefused, prepareSilent, spokenCallRefused, beepRefused, beepSilent };
    struct Case {
        Failure failure;
        bool voice;
        bool beepAsked;
    };
    for (const Case& c : {Case{Failure::prepareRefused, false, false}, Case{Failure::prepareSilent, true, false},
                          Case{Failure::spokenCallRefused, true, false}, Case{Failure::beepRefused, false, true},
                          Case{Failure::beepSilent, true, true}}) {
        SCOPED_TRACE(int(c.failure));
        started = 0;
        // answer() takes the oldest pending call, so a leftover would be answered in place of the
        // new one.
        audio.calls.clear();  // the calls of the case before, answered or not
        const TrainingTimerSettings settings = fixedDelay(2, c.voice).copyWith({.beepDuration = 0.8});
        controller.start(settings, [&] { started++; });
        switch (c.failure) {
            case Failure::prepareRefused: audio.answer("prepare", false); break;
            // Silence counts as failure when the limit runs out, and the pause begins from there.
            case Failure::prepareSilent: scheduler.advance(TimerStartController::prepareLimit); break;
            case Failure::spokenCallRefused:
                audio.answer("prepare");
                audio.answer("speakReady", false);
                break;
            // For the beep failures the earlier steps succeed, so the sound is still on when the
            // pause ends.
            default:
                audio.answer("prepare");
                if (c.voice) audio.answer("speakReady");
        }
        EXPECT_EQ(controller.phase(), TimerStartPhase::waiting);
        scheduler.advance(1999ms);
        EXPECT_EQ(started, 0);  // the pause is kept
        scheduler.advance(1ms);
        if (c.failure == Failure::beepRefused) audio.answer("beep", false);
        // A beep that gets no reply holds the start back until its limit has passed.
        if (c.failure == Failure::beepSilent) scheduler.advance(TimerStartController::beepLimit);
        EXPECT_EQ(started, 1);
        EXPECT_EQ(controller.phase(), TimerStartPhase::running);
        EXPECT_FALSE(controller.message().has_value());
        EXPECT_TRUE(controller.soundOff());
        EXPECT_TRUE(controller.showingSignal());
        bool beepAsked = false;
        for (const auto& call : audio.calls) beepAsked |= call.method == "beep";
        EXPECT_EQ(beepAsked, c.beepAsked);
        // The signal lasts the beep's 0.8 s counted from the start of the run: still shown after
        // 799 ms, gone at 800 ms.
        scheduler.advance(799ms);
        EXPECT_TRUE(controller.showingSignal());
        scheduler.advance(1ms);
        EXPECT_FALSE(controller.showingSignal());
        EXPECT_EQ(controller.phase(), TimerStartPhase::running);
    }
    // The next start tries the sound again, and a working beep shows nothing.
    controller.start(fixedDelay(0, false), [&] { started++; });
    // Sound counts as working again from the moment of the new start, before any reply.
    EXPECT_FALSE(controller.soundOff());
    audio.answer("prepare");
    scheduler.advance(0ms);
    audio.answer("beep");
    EXPECT_FALSE(controller.soundOff());
    EXPECT_FALSE(controller.showingSignal());
}

TEST_F(TimerStartTest, CancellingDuringTheShownSignalEndsItAtOnce) {
    controller.start(fixedDelay(0, false), [&] { started++; });
    audio.answer("prepare", false);
    // Prepare was refused and the delay is zero, so this step starts the run and shows the signal.
    scheduler.advance(0ms);
    ASSERT_TRUE(controller.showingSignal());
    controller.cancel();
    EXPECT_FALSE(controller.showingSignal());
    EXPECT_FALSE(controller.soundOff());
    // Cleared after the cancel, so a timer that survived it would show up below as a new phase.
    phases.clear();
    scheduler.advance(5000ms);
    EXPECT_TRUE(phases.empty());
}

TEST_F(TimerStartTest, SpokenCallLimitIsFifteenSeconds) {
    // A call that outlasts the limit counts as failed sound: the run goes on silently.
    for (const auto& [seconds, soundOff] : {std::pair{14000, false}, {16000, true}}) {
        // The 5 s delay keeps the phase at waiting: after a limit reached at 15 s the pause lasts
        // until 20 s.
        controller.start(fixedDelay(5, true), [] {});
        audio.answer("prepare");
        scheduler.advance(std::chrono::milliseconds(seconds));
        // At 16 s this answer comes too late, and the sound must stay off in spite of it.
        if (audio.last("speakReady")->done) audio.answer("speakReady");
        EXPECT_EQ(controller.phase(), TimerStartPhase::waiting) << seconds;
        EXPECT_EQ(controller.soundOff(), soundOff) << seconds;
    }
}

TEST_F(TimerStartTest, AThrowingOnStartEndsInErrorWithTheMessageAndCancelsTheRun) {
    // The callback is reached by two routes, after a finished beep and straight on the shown
    // signal, and an exception must be caught on both.
    for (const bool sound : {true, false}) {
        controller.start(fixedDelay(0, false), [] { throw std::runtime_error("screen failed"); });
        const std::int64_t run = audio.last("prepare")->run;
        audio.answer("prepare", sound);
        scheduler.advance(0ms);
        if (sound) audio.answer("beep");
        EXPECT_EQ(controller.phase(), TimerStartPhase::error) << sound;
        EXPECT_EQ(controller.message(), std::string(TimerStartController::failureText));
        EXPECT_EQ(audio.cancelled.back(), run);
    }
}

TEST_F(TimerStartTest, DisposeDuringTheDelayNotifiesIdleOnceAndThenNothing) {
    controller.start(fixedDelay(3, false), [&] { started++; });
    audio.answer("prepare");
    const std::int64_t run = audio.last("prepare")->run;
    phases.clear();
    controller.dispose();
    // One notification, although the delay was still running.
    EXPECT_EQ(phases, std::vector<TimerStartPhase>{TimerStartPhase::idle});
    EXPECT_EQ(audio.cancelled.back(), run);
    scheduler.advance(10000ms);
    EXPECT_EQ(audio.last("beep"), nullptr);
    // A start after dispose is ignored: it adds no further notification.
    controller.start(fixedDelay(0, false), [] {});
    EXPECT_EQ(phases.size(), 1u);
}

}  // namespace
}  // namespace tarvona
