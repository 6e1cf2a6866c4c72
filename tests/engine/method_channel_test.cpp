/*
 * Checks how a call travels between the host and application ends of a named channel and how its
 * answer returns. A call goes to the handler on the opposite side, and both handler and reply
 * callback run on the main thread, even when the call or the answer comes from a worker. Replies
 * therefore arrive only while the test pumps the event loop, through invokeAndWait or
 * pumpEventsUntil.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <stdexcept>
#include <thread>

#include "engine/main_thread.h"
#include "engine/method_channel.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::invokeAndWait;
using testing::pumpEventsUntil;

TEST(MethodChannel, TellsTheFourAnswersApart) {
    MethodChannel host("test/answers", ChannelSide::host);
    // The handler can end without answering in two ways, and the caller still hears of both: a
    // thrown exception arrives as the error "exception", and a result released unanswered as
    // "noReply".
    host.setMethodCallHandler([](const MethodCall& call, std::shared_ptr<MethodResult> result) {
        if (call.method == "value") result->success(ChannelValue::map({{"ok", true}}));
        else if (call.method == "error") result->error("argument", "Zły argument", ChannelValue{7});
        else if (call.method == "throws") throw std::runtime_error("boom");
        else if (call.method == "drops") return;
        else result->notImplemented();
    });
    MethodChannel app("test/answers", ChannelSide::application);

    EXPECT_EQ(invokeAndWait(app, "value"), MethodResponse{ChannelValue::map({{"ok", true}})});
    const MethodError expected{"argument", "Zły argument", ChannelValue{7}};
    EXPECT_EQ(invokeAndWait(app, "error"), MethodResponse{expected});
    EXPECT_EQ(invokeAndWait(app, "other"), MethodResponse{NotImplemented{}});
    auto thrown = invokeAndWait(app, "throws");
    ASSERT_TRUE(std::holds_alternative<MethodError>(thrown));
    EXPECT_EQ(std::get<MethodError>(thrown).code, "exception");
    auto dropped = invokeAndWait(app, "drops");
    ASSERT_TRUE(std::holds_alternative<MethodError>(dropped));
    EXPECT_EQ(std::get<MethodError>(dropped).code, "noReply");

    // No host handler exists under this name, which gives Unavailable, distinct from the
    // NotImplemented of a handler that doesn't know the method.
    MethodChannel nobody("test/nobody", ChannelSide::application);
    EXPECT_EQ(invokeAndWait(nobody, "anything"), MethodResponse{Unavailable{}});
}

// Both ends register a handler under the same name, so a call that reached its own side's handler
// would return the wrong word.
TEST(MethodChannel, SidesAreSeparate) {
    MethodChannel appSide("test/sides", ChannelSide::application);
    appSide.setMethodCallHandler([](const MethodCall&, std::shared_ptr<MethodResult> r) { r->success("app"); });
    MethodChannel hostSide("test/sides", ChannelSide::host);
    hostSide.setMethodCallHandler([](const MethodCall&, std::shared_ptr<MethodResult> r) { r->success("host"); });
    EXPECT_EQ(invokeAndWait(appSide, "who"), MethodResponse{ChannelValue{"host"}});
    EXPECT_EQ(invokeAndWait(hostSide, "who"), MethodResponse{ChannelValue{"app"}});
}

TEST(MethodChannel, CallsFromAWorkerArriveOnTheMainThreadInOrder) {
    std::vector<std::int64_t> received;
    bool allOnMain = true;
    MethodChannel app("test/events", ChannelSide::application);
    app.setMethodCallHandler([&](const MethodCall& call, std::shared_ptr<MethodResult> result) {
        allOnMain = allOnMain && isMainThread();
        received.push_back(*call.arguments.asInt());
        result->success();
    });
    MethodChannel host("test/events", ChannelSide::host);
    std::vector<std::int64_t> replies;
    bool repliesOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            // The callback takes i by value because it runs later, when the loop has moved on. The
            // vectors need no lock as long as handler and callbacks stay on the main thread.
            host.invokeMethod("laserHit", ChannelValue{i}, [&, i](MethodResponse) {
                repliesOnMain = repliesOnMain && isMainThread();
                replies.push_back(i);
            });
        }
    });
    // Joining before any events are pumped means invokeMethod must not wait for the main thread,
    // or the test would hang here.
    worker.join();
    // Stops the test on a timeout, as the loop below indexes up to 199.
    ASSERT_TRUE(pumpEventsUntil([&] { return replies.size() == 200; }));
    EXPECT_TRUE(allOnMain);
    EXPECT_TRUE(repliesOnMain);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(received[i], i);
        EXPECT_EQ(replies[i], i);
    }
}

TEST(MethodChannel, ReplyFromAWorkerThreadReachesTheCallerOnTheMainThread) {
    MethodChannel host("test/worker-reply", ChannelSide::host);
    std::vector<std::thread> workers;
    host.setMethodCallHandler([&](const MethodCall&, std::shared_ptr<MethodResult> result) {
        // The captured shared pointer keeps the result alive after the handler has returned;
        // without it the call would end as unanswered.
        workers.emplace_back([result] { result->success(42); });
    });
    MethodChannel app("test/worker-reply", ChannelSide::application);
    bool onMain = false;
    std::optional<MethodResponse> response;
    app.invokeMethod("work", {}, [&](MethodResponse r) {
        onMain = isMainThread();
        response = r;
    });
    ASSERT_TRUE(pumpEventsUntil([&] { return response.has_value(); }));
    for (auto& w : workers) w.join();
    EXPECT_TRUE(onMain);
    EXPECT_EQ(*response, MethodResponse{ChannelValue{42}});
}

TEST(MethodChannel, ThrowingReplyCallbackDoesNotEscapeTheEventLoop) {
    MethodChannel host("test/throwing-callback", ChannelSide::host);
    host.setMethodCallHandler([](const MethodCall&, std::shared_ptr<MethodResult> r) { r->success(); });
    MethodChannel app("test/throwing-callback", ChannelSide::application);
    bool called = false;
    app.invokeMethod("x", {}, [&](MethodResponse) {
        // Set before the throw, so the wait below can end although the callback never finishes
        // normally.
        called = true;
        throw std::runtime_error("caller bug");
    });
    EXPECT_TRUE(pumpEventsUntil([&] { return called; }));
}

}  // namespace
}  // namespace tarvona
