/*
 * Checks how replies from the host become values or typed failures, and which handler receives a
 * call coming from the host. A FakeHost attached under the channel's name answers by method name,
 * while the test calls the channel singleton and `await` turns its callback into a plain return
 * value. The singleton outlives each test, so a handler set in one has to be cleared before that
 * test's locals go away.
 */
#include <gtest/gtest.h>

#include "app/calibration/platform_camera_channel.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::FakeHost;
using testing::pumpEventsUntil;

using Kind = CameraChannelFailure::Kind;

// Taking the method as a member pointer lets the map, list and untyped variants share one way of
// waiting. The arguments sent are always empty.
CameraChannelReply await(void (PlatformCameraChannel::*invoke)(const std::string&, const ChannelValue&,
                                                                 CameraChannelCallback),
                         const std::string& method) {
    std::optional<CameraChannelReply> reply;
    (PlatformCameraChannel::instance().*invoke)(method, {}, [&](CameraChannelReply r) { reply = std::move(r); });
    // EXPECT rather than ASSERT, because ASSERT macros return void and this function returns a
    // reply. Without an answer the test is marked failed and a default reply comes back.
    EXPECT_TRUE(pumpEventsUntil([&] { return reply.has_value(); }));
    return reply.value_or(CameraChannelReply{});
}

TEST(PlatformCameraChannel, ForwardsRepliesAndSortsOutTheirShapes) {
    FakeHost host(PlatformCameraChannel::channelName);
    host.answer("map", MethodResponse{ChannelValue::map({{"ok", true}})});
    host.answer("list", MethodResponse{ChannelValue(ChannelValue::List{1, 2})});
    host.answer("nothing", MethodResponse{ChannelValue()});
    host.answer("error", MethodResponse{MethodError{"argument", "Nieprawidłowa plansza", {}}});

    const auto map = &PlatformCameraChannel::invokeMapMethod;
    const auto list = &PlatformCameraChannel::invokeListMethod;
    const auto any = &PlatformCameraChannel::invokeMethod;

    EXPECT_EQ(await(map, "map").value, ChannelValue::map({{"ok", true}}));
    EXPECT_EQ(await(list, "list").value, ChannelValue(ChannelValue::List{1, 2}));
    EXPECT_EQ(await(any, "list").value, ChannelValue(ChannelValue::List{1, 2}));
    // A null reply counts as success for the typed variants too, so callers must check the value
    // for null even when `failed()` is false.
    for (auto invoke : {map, list, any}) {
        const auto reply = await(invoke, "nothing");
        EXPECT_FALSE(reply.failed());
        EXPECT_TRUE(reply.value.isNull());
    }

    // A list answering a map call gives a failure and a null value, so the mismatched data does
    // not reach the caller.
    const auto wrongShape = await(map, "list");
    ASSERT_TRUE(wrongShape.failed());
    EXPECT_EQ(wrongShape.failure->kind, Kind::unexpectedReply);
    EXPECT_TRUE(wrongShape.value.isNull());
    EXPECT_EQ(await(list, "map").failure->kind, Kind::unexpectedReply);

    const auto error = await(any, "error");
    ASSERT_TRUE(error.failed());
    EXPECT_EQ(error.failure->kind, Kind::hostError);
    EXPECT_EQ(error.failure->code, "argument");
    EXPECT_EQ(error.failure->message, "Nieprawidłowa plansza");
    EXPECT_EQ(error.failure->description().toStdString(), "błąd hosta argument: Nieprawidłowa plansza");

    const auto unknown = await(any, "cameraCaptureState");
    ASSERT_TRUE(unknown.failed());
    EXPECT_EQ(unknown.failure->kind, Kind::notImplemented);
}

// No FakeHost is created here, so nothing answers on the channel. The description quotes the
// method name that was asked for.
TEST(PlatformCameraChannel, AHostWithoutAHandlerIsNotImplemented) {
    const auto reply = await(&PlatformCameraChannel::invokeMapMethod, "listDevices");
    ASSERT_TRUE(reply.failed());
    EXPECT_EQ(reply.failure->kind, Kind::notImplemented);
    EXPECT_EQ(reply.failure->description().toStdString(), "host nie obsługuje metody \"listDevices\"");
}

TEST(PlatformCameraChannel, ALaterHandlerReplacesTheEarlierOne) {
    FakeHost host(PlatformCameraChannel::channelName);
    std::vector<std::string> received;
    auto& channel = PlatformCameraChannel::instance();
    channel.setMethodCallHandler([&](const MethodCall& call, std::shared_ptr<MethodResult> result) {
        received.push_back("first " + call.method);
        result->success();
    });
    channel.setMethodCallHandler([&](const MethodCall& call, std::shared_ptr<MethodResult> result) {
        received.push_back("second " + call.method);
        result->success();
    });
    bool answered = false;
    // `answered` turns true only once the handler's `success()` has travelled back to the host.
    // Had both handlers run, `received` would hold two entries.
    host.callApplication("laserHit", ChannelValue::map({{"x", 0.5}, {"y", 0.5}}), [&](MethodResponse) { answered = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return answered; }));
    EXPECT_EQ(received, (std::vector<std::string>{"second laserHit"}));
    // The handler captures the local `received` by reference, so it must not stay in the singleton
    // after this test.
    channel.setMethodCallHandler({});
}

}  // namespace
}  // namespace tarvona
