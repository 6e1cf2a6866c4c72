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
        Completion done;
    };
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
                auto done = std::move(call.done);
                call.done = nullptr;
                done(ok ? std::nullopt : std::optional<std::string>("false"));
                return;
            }
        }
        FAIL() << "no pending " << method;
    }
    const Call* last(const std::string& method) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->method == method) return &*it;
        }
        return nullptr;
    }

    std::deque<Call> calls;
    std::vector<std::int64_t> cancelled;
};

class TimerStartTest : public ::testing::Test {
protected:
    TimerStartTest() {
        QObject::connect(&controller, &TimerStartController::changed, [this] { phases.push_back(controller.phase()); });
    }
    TrainingTimerSettings fixedDelay(double seconds, bool voice) const {
        return TrainingTimerSettings{}.copyWith({.voice = voice, .randomDelay = false, .fixedDelay = seconds});
    }

    ManualScheduler scheduler;
    ScriptedAudio audio;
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
    scheduler.advance(1999ms);
    EXPECT_EQ(audio.last("beep"), nullptr);
    scheduler.advance(1ms);
    EXPECT_EQ(controller.phase(), TimerStartPhase::signaling);
    audio.answer("beep");
    EXPECT_EQ(controller.phase(), TimerStartPhase::running);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(phases, (std::vector<TimerStartPhase>{TimerStartPhase::idle, TimerStartPhase::voice,
                                                     TimerStartPhase::waiting, TimerStartPhase::signaling,
                                                     TimerStartPhase::running}));
}

TEST_F(TimerStartTest, VoiceOffAndNoDelayBeepsRightAfterPrepare) {
    controller.start(fixedDelay(0, false), [&] { started++; });
    EXPECT_EQ(controller.phase(), TimerStartPhase::waiting);
    EXPECT_EQ(audio.last("speakReady"), nullptr);
    audio.answer("prepare");
    scheduler.advance(0ms);
    ASSERT_NE(audio.last("beep"), nullptr);
    audio.answer("beep");
    EXPECT_EQ(started, 1);
}

TEST_F(TimerStartTest, RestartWhileWaitingCancelsTheOldRunAndIgnoresItsLateReplies) {
    controller.start(fixedDelay(3, false), [&] { started++; });
    const std::int64_t firstRun = audio.last("prepare")->run;
    audio.answer("prepare");
    controller.start(fixedDelay(3, false), [&] { started += 10; });
    const std::int64_t secondRun = audio.last("prepare")->run;
    EXPECT_NE(firstRun, secondRun);
    EXPECT_NE(std::find(audio.cancelled.begin(), audio.cancelled.end(), firstRun), audio.cancelled.end());
    scheduler.advance(5000ms);  // the old delay timer must not fire a beep
    EXPECT_EQ(audio.last("beep"), nullptr);
    EXPECT_EQ(controller.phase(), TimerStartPhase::error);  // the new prepare was never answered in 5 s
    audio.answer("prepare");                                 // a late answer changes nothing
    EXPECT_EQ(controller.phase(), TimerStartPhase::error);
    EXPECT_EQ(started, 0);
}

TEST_F(TimerStartTest, SlowPrepareFailsWithTheMessageAndCancelsTheRun) {
    controller.start(fixedDelay(1, true), [&] { started++; });
    const std::int64_t run = audio.last("prepare")->run;
    scheduler.advance(6000ms);
    EXPECT_EQ(controller.phase(), TimerStartPhase::error);
    EXPECT_EQ(controller.message(), std::string(TimerStartController::failureText));
    EXPECT_EQ(audio.cancelled.back(), run);
}

TEST_F(TimerStartTest, SpokenCallLimitIsFifteenSeconds) {
    for (const auto& [seconds, expected] : {std::pair{14000, TimerStartPhase::waiting}, {16000, TimerStartPhase::error}}) {
        controller.start(fixedDelay(1, true), [] {});
        audio.answer("prepare");
        scheduler.advance(std::chrono::milliseconds(seconds));
        if (audio.last("speakReady")->done) audio.answer("speakReady");
        EXPECT_EQ(controller.phase(), expected) << seconds;
    }
}

TEST_F(TimerStartTest, FalseReplyAndThrowingOnStartEndInError) {
    controller.start(fixedDelay(0, false), [] { throw std::runtime_error("screen failed"); });
    audio.answer("prepare");
    scheduler.advance(0ms);
    audio.answer("beep");
    EXPECT_EQ(controller.phase(), TimerStartPhase::error);

    controller.start(fixedDelay(0, false), [] {});
    audio.answer("prepare", false);
    EXPECT_EQ(controller.phase(), TimerStartPhase::error);
}

TEST_F(TimerStartTest, DisposeDuringTheDelayNotifiesIdleOnceAndThenNothing) {
    controller.start(fixedDelay(3, false), [&] { started++; });
    audio.answer("prepare");
    const std::int64_t run = audio.last("prepare")->run;
    phases.clear();
    controller.dispose();
    EXPECT_EQ(phases, std::vector<TimerStartPhase>{TimerStartPhase::idle});
    EXPECT_EQ(audio.cancelled.back(), run);
    scheduler.advance(10000ms);
    EXPECT_EQ(audio.last("beep"), nullptr);
    controller.start(fixedDelay(0, false), [] {});
    EXPECT_EQ(phases.size(), 1u);
}

}  // namespace
}  // namespace tarvona
