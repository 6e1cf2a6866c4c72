#include <gtest/gtest.h>

#include "app/training/timer_start.h"
#include "host/audio/timer_audio_bridge.h"
#include "tests/host_audio/recording_sink.h"

namespace tarvona::host {
namespace {

using namespace std::chrono_literals;

// The application's start sequence against the host's real timer bridge in one
// process, with an output that a test pulls instead of a sound card.
TEST(StartSequenceEndToEnd, VoiceWaitingSignalingRunning) {
    testing::RecordedOutput out;
    TimerAudioBridge bridge{BinaryMessenger::instance(), out.output};
    NativeTimerAudio audio([] { return std::string("en"); });
    ManualScheduler scheduler;
    TimerStartController controller(audio, scheduler);
    std::vector<TimerStartPhase> phases;
    QObject::connect(&controller, &TimerStartController::changed, [&] { phases.push_back(controller.phase()); });

    const auto settings = TrainingTimerSettings{}.copyWith({.randomDelay = false, .fixedDelay = 1.0});
    bool started = false;
    controller.start(settings, [&] { started = true; });
    // The recorded call plays to its end while the output is pulled.
    ASSERT_TRUE(out.playUntil([&] { return controller.phase() == TimerStartPhase::waiting; }));
    scheduler.advance(1000ms);
    ASSERT_TRUE(out.playUntil([&] { return started; }));
    EXPECT_EQ(controller.phase(), TimerStartPhase::running);
    EXPECT_EQ(phases, (std::vector<TimerStartPhase>{TimerStartPhase::idle, TimerStartPhase::voice,
                                                     TimerStartPhase::waiting, TimerStartPhase::signaling,
                                                     TimerStartPhase::running}));
    // Something was heard: the ready call and the start of the beep.
    EXPECT_GT(testing::loudest(out.sink->heard), 0.05f);
}

}  // namespace
}  // namespace tarvona::host
