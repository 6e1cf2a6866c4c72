/*
 * Tests the small parts a camera frame passes on its way to analysis, each on its own and without
 * a camera or threads. Time, queues and window positions are passed in as plain values, so the
 * expected numbers can be worked out by hand. The dispatcher tests hold the submitted work in a
 * queue and run it step by step; the others feed values straight into rate counting, window
 * comparison, USB naming, clock conversion and buffer reuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>

#include "host/camera/core/bounded_frame_dispatcher.h"
#include "host/camera/core/camera_clock.h"
#include "host/camera/core/camera_identity.h"
#include "host/camera/core/frame_buffer_pool.h"
#include "host/camera/core/frame_rate_window.h"
#include "host/camera/core/window_placement.h"

namespace tarvona::host {
namespace {

// An analysis queue that runs its tasks only when the test says so.
struct HeldQueue {
    std::deque<std::function<void()>> tasks;
    // The task leaves the queue before it runs, so one that throws is gone all the same and a
    // later call gets the next one. The queue must not be empty.
    void runOne() {
        auto task = std::move(tasks.front());
        tasks.pop_front();
        task();
    }
};

TEST(BoundedFrameDispatcher, AdmitsOneFrameAtATimeAndCountsTheRest) {
    HeldQueue queue;
    BoundedFrameDispatcher dispatcher([&](std::function<void()> task) { queue.tasks.push_back(std::move(task)); });
    int analysed = 0;
    // Each call offers one frame and returns whether it was admitted; the count rises only when
    // the queued work runs.
    const auto frame = [&] { return dispatcher.submit([&] { ++analysed; }); };

    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());  // two frames arrive while the first waits or runs
    EXPECT_FALSE(frame());
    EXPECT_EQ(queue.tasks.size(), 1u);
    queue.runOne();
    EXPECT_EQ(analysed, 1);
    EXPECT_TRUE(frame());  // admitted as soon as the previous one finished
    EXPECT_EQ(dispatcher.takeDropped(), 2);
    EXPECT_EQ(dispatcher.takeDropped(), 0);  // the report resets the count
    EXPECT_FALSE(frame());
    EXPECT_EQ(dispatcher.takeDropped(), 1);
}

TEST(BoundedFrameDispatcher, WorkThatThrowsStillFreesTheSlot) {
    HeldQueue queue;
    BoundedFrameDispatcher dispatcher([&](std::function<void()> task) { queue.tasks.push_back(std::move(task)); });
    EXPECT_TRUE(dispatcher.submit([] { throw 1; }));
    // The exception passes through the dispatcher to whoever runs the queue. The next submit shows
    // that the slot was freed on the way out.
    EXPECT_THROW(queue.runOne(), int);
    EXPECT_TRUE(dispatcher.submit([] {}));
}

TEST(FrameRateWindow, FirstReportAtTheThirtyFirstFrame) {
    FrameRateWindow window;
    std::optional<double> report;
    int frame = 0;
    // Frame 30, the 31st, arrives at 1.0 s and closes the first window: 30 intervals in 1 s give
    // 30.0. The limit of 100 ends the loop if no report comes.
    while (!report && frame < 100) {
        report = window.deliver(frame / 30.0, true);
        ++frame;
    }
    EXPECT_EQ(frame, 31);
    ASSERT_TRUE(report);
    EXPECT_DOUBLE_EQ(*report, 30.0);
    // The closing frame opens the next window: the next report is 30 frames later.
    int next = 0;
    // Starts at frame 31 and gets its report at (31 + 29) / 30 = 2.0 s. The increment after that
    // call makes next 30.
    for (std::optional<double> again; !again; ++next) again = window.deliver((frame + next) / 30.0, true);
    EXPECT_EQ(next, 30);
}

TEST(FrameRateWindow, AWindowDueOnAFrameWithoutImageWaits) {
    FrameRateWindow window;
    EXPECT_FALSE(window.deliver(0.0, true));
    // A full second has passed, but a frame without an image cannot close the window. It still
    // counts: the report at 1.25 s covers two frames after the first, 2 / 1.25 = 1.6 per second.
    EXPECT_FALSE(window.deliver(1.0, false));
    const auto report = window.deliver(1.25, true);
    ASSERT_TRUE(report);
    EXPECT_DOUBLE_EQ(*report, 2 / 1.25);
}

TEST(WindowPlacement, MovesOfHalfAPointOrLessAreNoChange) {
    const WindowPlacement mapped{100, 50, 1280, 720, 0};
    // Shifts the mapped window by the given amounts. Each later check moves one edge or size past
    // half a point, in either direction, to show that any one of the four is enough.
    const auto moved = [&](double dx, double dy, double dw, double dh) {
        return windowChanged(mapped, {100 + dx, 50 + dy, 1280 + dw, 720 + dh, 0});
    };
    EXPECT_FALSE(moved(0, 0, 0, 0));
    EXPECT_FALSE(moved(0.5, -0.5, 0.5, -0.5));
    EXPECT_TRUE(moved(0.6, 0, 0, 0));
    EXPECT_TRUE(moved(0, -0.6, 0, 0));
    EXPECT_TRUE(moved(0, 0, 0.6, 0));
    EXPECT_TRUE(moved(0, 0, 0, -0.6));
}

TEST(WindowPlacement, AnotherScreenIsAChangeOnlyWhenBothAreKnown) {
    const WindowPlacement mapped{0, 0, 800, 600, 1};
    EXPECT_TRUE(windowChanged(mapped, {0, 0, 800, 600, 2}));
    EXPECT_FALSE(windowChanged(mapped, {0, 0, 800, 600, std::nullopt}));
    EXPECT_FALSE(windowChanged({0, 0, 800, 600, std::nullopt}, {0, 0, 800, 600, 2}));
}

TEST(CameraIdentity, UsbIdsCarryLocationVendorAndProduct) {
    // The bus number fills the top byte and each port of the chain takes the next four bits: bus 3
    // with ports 1, 4 and 2 gives 03 1 4 2 000. The camera id is that number in hex without
    // leading zeros, followed by four digits each for vendor and product.
    EXPECT_EQ(usbLocation(1, "2"), 0x01200000u);
    EXPECT_EQ(usbLocation(3, "1.4.2"), 0x03142000u);
    EXPECT_EQ(usbCameraId(0x01200000u, 0x046d, 0x0825), "0x1200000046d0825");
    EXPECT_EQ(usbCameraId(0x14100000u, 0x05ac, 0x8514), "0x1410000005ac8514");
}

TEST(CameraIdentity, LocationsTheNibblesCannotHoldAreHashedNeverZero) {
    // Seven ports need more than the six nibbles left, port 16 does not fit in one nibble, and bus
    // 300 does not fit in a byte.
    const std::uint32_t deep = usbLocation(1, "1.2.3.4.5.6.7");
    const std::uint32_t wide = usbLocation(1, "16");
    const std::uint32_t busy = usbLocation(300, "1");
    for (const std::uint32_t location : {deep, wide, busy, usbLocation(0, ""), usbLocation(1, "x")}) {
        EXPECT_NE(location, 0u);
    }
    EXPECT_EQ(deep, usbLocation(1, "1.2.3.4.5.6.7"));  // stable on the same port
    EXPECT_NE(deep, usbLocation(1, "1.2.3.4.5.6.8"));
}

TEST(CameraClock, CaptureTimeSubtractsAPlausibleAge) {
    // The age is the steady clock now minus the frame's own stamp, 10.5 − 10.0 = 0.5 s, and is
    // taken off the wall time: 1000 − 0.5. A stamp that is not a number leaves the wall time as it
    // is.
    EXPECT_DOUBLE_EQ(captureTime(10.5, 1000.0, 10.0), 999.5);
    EXPECT_DOUBLE_EQ(captureTime(10.0, 1000.0, 10.0), 1000.0);
    EXPECT_DOUBLE_EQ(captureTime(13.0, 1000.0, 10.0), 1000.0);  // 3 s or older: no age
    EXPECT_DOUBLE_EQ(captureTime(9.0, 1000.0, 10.0), 1000.0);   // from the future: no age
    EXPECT_DOUBLE_EQ(captureTime(9.0, 1000.0, std::nan("")), 1000.0);
}

TEST(FrameBufferPool, ReusesBuffersNobodyHoldsAndRefusesBeyondCapacity) {
    FrameBufferPool pool(2);
    auto first = pool.acquire(100);
    auto second = pool.acquire(50);
    ASSERT_TRUE(first && second);
    // Both buffers are still held, so the pool returns null rather than growing past its capacity
    // of two.
    EXPECT_EQ(pool.acquire(10), nullptr);
    const auto* firstBytes = first.get();
    // Dropping the last holder makes the buffer free. The next acquire returns the same object
    // resized from 100 to 200 bytes; the raw pointer kept above serves only for the comparison.
    first.reset();
    auto again = pool.acquire(200);
    EXPECT_EQ(again.get(), firstBytes);
    EXPECT_EQ(again->size(), 200u);
}

}  // namespace
}  // namespace tarvona::host
