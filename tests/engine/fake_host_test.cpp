/*
 * Drives the fake hosts from the application's end of a method channel and checks when their
 * answers arrive. The timing tests script an answer per method, set some methods to held, late or
 * never, then call through Caller and pump events before looking at its list. That list shows the
 * order of arrival, which may differ from the order of the calls. The last test runs two fakes
 * side by side, each on its own channel.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/support/fake_camera_host.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::FakeHost;

// The application's end of the channel, recording the answers in arrival order.
struct Caller {
    MethodChannel channel{"tarvona_system/timer", ChannelSide::application};
    std::vector<MethodResponse> answers;

    void call(const std::string& method) {
        // The callback keeps this, so the Caller has to stay alive at the same address while a
        // call is unanswered.
        channel.invokeMethod(method, {}, [this](MethodResponse response) { answers.push_back(std::move(response)); });
    }
};

TEST(FakeHost, HeldAnswersWaitUntilReleasedInCallOrder) {
    FakeHost host("tarvona_system/timer");
    int counter = 0;
    // The counter numbers the two beeps, so their order can be read from the values 1 and 2.
    host.answer("beep", [&](const MethodCall&) { return MethodResponse{ChannelValue(++counter)}; });
    host.answer("cancel", MethodResponse{ChannelValue(true)});
    host.setTiming("beep", FakeHost::Timing::held);
    Caller app;
    app.call("beep");
    app.call("beep");
    app.call("cancel");
    testing::drainEvents();
    EXPECT_EQ(app.answers, (std::vector<MethodResponse>{ChannelValue(true)}));
    // held with a name counts one method, without a name the whole host; cancel was answered
    // already, so both give 2.
    EXPECT_EQ(host.held("beep"), 2u);
    EXPECT_EQ(host.held(), 2u);

    host.release("beep");
    testing::drainEvents();
    EXPECT_EQ(app.answers, (std::vector<MethodResponse>{ChannelValue(true), ChannelValue(1), ChannelValue(2)}));
    EXPECT_EQ(host.held(), 0u);
}

TEST(FakeHost, LateAnswersComeAfterTheirDelayAndNeverAnsweredOnesDoNot) {
    // Declared outside the host's block, so it outlives the host and can still take the reply that
    // the host's end brings.
    Caller app;
    {
        FakeHost host("tarvona_system/timer");
        host.answer("prepare", MethodResponse{ChannelValue(true)});
        host.answer("speakReady", MethodResponse{ChannelValue(true)});
        host.setTiming("prepare", FakeHost::Timing::late, std::chrono::milliseconds(30));
        host.setTiming("speakReady", FakeHost::Timing::never);
        app.call("speakReady");
        app.call("prepare");
        testing::drainEvents();
        EXPECT_TRUE(app.answers.empty());
        ASSERT_TRUE(testing::pumpEventsUntil([&] { return app.answers.size() == 1; }));
        EXPECT_EQ(app.answers[0], MethodResponse{ChannelValue(true)});
        // The condition is never met, so this just pumps for 50 ms to give an unwanted second
        // answer time to appear.
        testing::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(app.answers.size(), 1u);
    }
    // The fake is gone: the call it never answered gets the dropped-reply error.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return app.answers.size() == 2; }));
    const auto* error = std::get_if<MethodError>(&app.answers[1]);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code, "noReply");
}

TEST(FakeHost, TheCameraFakeAnswersItsOwnMethodsAndScriptedOnesOnOneChannel) {
    testing::FakeCameraHost camera;
    FakeHost timer("tarvona_system/timer");
    timer.answer("cancel", MethodResponse{ChannelValue(true)});
    camera.answer("listDevices", MethodResponse{ChannelValue(ChannelValue::List{})});
    MethodChannel cameraChannel("tarvona_system/camera", ChannelSide::application);
    MethodChannel timerChannel("tarvona_system/timer", ChannelSide::application);
    EXPECT_EQ(testing::invokeAndWait(cameraChannel, "setScreenMapping"), MethodResponse{ChannelValue(true)});
    EXPECT_EQ(testing::invokeAndWait(cameraChannel, "listDevices"), MethodResponse{ChannelValue(ChannelValue::List{})});
    EXPECT_EQ(testing::invokeAndWait(timerChannel, "cancel"), MethodResponse{ChannelValue(true)});
    // Two, not three: cancel went over the timer channel to the other fake.
    EXPECT_EQ(camera.calls().size(), 2u);
}

}  // namespace
}  // namespace tarvona
