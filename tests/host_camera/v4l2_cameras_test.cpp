/*
 * Tests camera discovery and frame capture against a fake V4L2 layer, with no real device
 * involved. The discovery tests register fake nodes and check which become cameras, under which
 * ids and with what permission verdict. The capture fixture runs discover, open, configure and
 * start in that order; its tests then push buffers through the fake. Frames, drop counts and the
 * end of capture come back through callbacks into one mutex-guarded collector, which the test
 * thread waits on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/camera/v4l2_cameras.h"
#include "host/camera/v4l2_frame_source.h"
#include "tests/support/fake_v4l2_io.h"

namespace tarvona::host {
namespace {

using testing::FakeV4l2Device;
using testing::FakeV4l2Io;

FakeV4l2Device::Format format(std::uint32_t fourcc, int width, int height, std::vector<v4l2_fract> intervals) {
    return {fourcc, width, height, std::move(intervals)};
}

TEST(V4l2Cameras, DescribesCaptureNodesWithStableIds) {
    auto io = std::make_shared<FakeV4l2Io>();
    FakeV4l2Device usb;
    // The two YUYV sizes stay separate formats, while the two intervals of 640 by 480 become two
    // ranges of one format.
    usb.formats = {format(V4L2_PIX_FMT_YUYV, 640, 480, {{1, 30}, {1, 15}}),
                   format(V4L2_PIX_FMT_YUYV, 1280, 720, {{1, 10}}),
                   format(V4L2_PIX_FMT_H264, 1920, 1080, {{1, 30}}),
                   format(V4L2_PIX_FMT_MJPEG, 1280, 720, {{1, 30}})};
    io->addDevice(usb);
    FakeV4l2Device metadata = usb;  // the camera's second node carries metadata, not pictures
    metadata.node = "video1";
    metadata.sysfsIndex = "1";
    metadata.capabilities = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;
    io->addDevice(metadata);
    FakeV4l2Device builtIn;
    builtIn.node = "video2";
    builtIn.card = "Integrated Camera";
    builtIn.usb = FakeV4l2Device::Usb{3, "1.4", 0x04f2, 0xb6dd, "fixed"};
    io->addDevice(builtIn);
    FakeV4l2Device platform;
    platform.node = "video3";
    platform.driver = "vivid";
    platform.card = "vivid";
    platform.busInfo = "platform:vivid-000";
    platform.usb.reset();
    io->addDevice(platform);

    V4l2Cameras cameras(io);
    const CameraDiscovery discovery = cameras.discover();
    EXPECT_EQ(discovery.permission, CameraPermission::authorized);
    ASSERT_EQ(discovery.cameras.size(), 3u);

    const CameraInfo& first = discovery.cameras[0];
    EXPECT_EQ(first.id, "0x1200000046d0825");
    EXPECT_EQ(first.name, "Fake Camera");
    EXPECT_EQ(first.deviceType, "Kamera USB / zewnetrzna");
    EXPECT_EQ(first.modelId, "uvcvideo 046d:0825");
    EXPECT_EQ(first.handle, "video0");
    ASSERT_EQ(first.formats.size(), 3u);  // H.264 is not decoded here
    EXPECT_EQ(first.formats[0].pixelFormat, PixelFormat::yuyv);
    EXPECT_EQ(first.formats[0].ranges.size(), 2u);
    EXPECT_EQ(first.formats[0].ranges[1].minDuration, (FrameDuration{1, 15}));
    EXPECT_EQ(first.formats[2].pixelFormat, PixelFormat::mjpeg);
    EXPECT_EQ(first.formats[2].code, V4L2_PIX_FMT_MJPEG);

    // Bus 3 gives 0x03 and the ports 1 and 4 give one hex digit each, which makes the location
    // 0x03140000. Vendor 04f2 and product b6dd follow with four digits each, and the leading zero
    // of the whole number is not printed.
    EXPECT_EQ(discovery.cameras[1].id, "0x314000004f2b6dd");
    EXPECT_EQ(discovery.cameras[1].deviceType, "Wbudowana kamera");
    // Not on USB: no "0x" id, and the driver's name as its kind.
    EXPECT_EQ(discovery.cameras[2].id, "v4l2:platform:vivid-000");
    EXPECT_EQ(discovery.cameras[2].deviceType, "vivid");
    // Discovery opens nodes to query them and has to close each one again.
    EXPECT_EQ(io->openDescriptors(), 0);
}

// Each case gives one open error per node, where 0 means that the node opens. EACCES and EPERM
// count as refusals. A node that fails with EIO is left out of the list, yet it keeps the verdict
// from being denied, so {EACCES, EIO} gives authorized with one camera listed.
TEST(V4l2Cameras, PermissionIsDeniedOnlyWhenEveryNodeRefusesAccess) {
    struct Case {
        const char* what;
        std::vector<int> openErrors;
        CameraPermission permission;
        std::size_t listed;
    };
    const Case cases[] = {
        {"no camera at all", {}, CameraPermission::authorized, 0},
        {"one node opens", {EACCES, 0}, CameraPermission::authorized, 2},
        {"every node refuses", {EACCES, EPERM}, CameraPermission::denied, 2},
        {"a node fails otherwise", {EACCES, EIO}, CameraPermission::authorized, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto io = std::make_shared<FakeV4l2Io>();
        for (std::size_t i = 0; i < c.openErrors.size(); ++i) {
            FakeV4l2Device device;
            device.node = "video" + std::to_string(i * 2);
            device.card = "Kamera " + std::to_string(i);
            device.usb->ports = std::to_string(i + 1);
            device.openError = c.openErrors[i];
            io->addDevice(device);
        }
        V4l2Cameras cameras(io);
        const CameraDiscovery discovery = cameras.discover();
        EXPECT_EQ(discovery.permission, c.permission);
        EXPECT_EQ(cameras.permission(), c.permission);
        // A camera without access is still listed by name, without formats.
        EXPECT_EQ(discovery.cameras.size(), c.listed);
        // The check for an empty list comes first because the case without nodes has no
        // openErrors[0] to read.
        if (!discovery.cameras.empty() && c.openErrors[0] == EACCES) {
            EXPECT_EQ(discovery.cameras[0].name, "Kamera 0");
            EXPECT_TRUE(discovery.cameras[0].formats.empty());
        }
    }
}

// Frames a source delivers, collected on the capture thread.
struct Delivered {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<CapturedFrame> frames;
    std::int64_t dropped = 0;
    bool ended = false;

    FrameSourceCallbacks callbacks() {
        return {[this](CapturedFrame frame) {
                    std::lock_guard lock(mutex);
                    frames.push_back(std::move(frame));
                    changed.notify_all();
                },
                [this](std::int64_t count) {
                    std::lock_guard lock(mutex);
                    dropped += count;
                    changed.notify_all();
                },
                [this] {
                    std::lock_guard lock(mutex);
                    ended = true;
                    changed.notify_all();
                }};
    }
    // Returns false if done is still false after five seconds, so a missing frame fails the test
    // instead of hanging it. done runs with the mutex held: it can read the fields directly but
    // must not lock the mutex again. Events that came before the call count too, since done is
    // tested before the first wait.
    bool waitFor(const std::function<bool()>& done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), done);
    }
};

class V4l2Capture : public ::testing::Test {
protected:
    void SetUp() override {
        FakeV4l2Device device;
        device.formats = {format(V4L2_PIX_FMT_YUYV, 4, 2, {{1, 30}})};
        io->addDevice(device);
        const CameraDiscovery discovery = cameras.discover();
        camera = discovery.cameras.at(0);
        OpenedCamera opened = cameras.open(camera);
        ASSERT_EQ(opened.failure, OpenedCamera::Failure::none);
        source = std::move(opened.source);
        // configure answers with something that converts to true on failure, hence ASSERT_FALSE,
        // whereas start answers true on success.
        ASSERT_FALSE(source->configure(camera.formats[0], {1, 30}));
        ASSERT_TRUE(source->start(delivered.callbacks()));
    }

    // YUYV takes two bytes a pixel, so a 4 by 2 picture has 16 bytes. The value fills luma and
    // chroma alike and serves to tell one frame from another.
    std::vector<std::uint8_t> picture(std::uint8_t luma) { return std::vector<std::uint8_t>(4 * 2 * 2, luma); }

    // Declared before cameras because members are initialized in declaration order and cameras is
    // built from it.
    std::shared_ptr<FakeV4l2Io> io = std::make_shared<FakeV4l2Io>();
    V4l2Cameras cameras{io};
    CameraInfo camera;
    std::unique_ptr<FrameSource> source;
    Delivered delivered;
};

TEST_F(V4l2Capture, SetsFormatAndIntervalAndStampsFramesMonotonically) {
    const auto format = io->lastFormat("video0");
    ASSERT_TRUE(format);
    EXPECT_EQ(format->pixelformat, V4L2_PIX_FMT_YUYV);
    EXPECT_EQ(io->lastInterval("video0")->denominator, 30u);
    EXPECT_EQ(source->active().width, 4);

    ASSERT_TRUE(io->produceFrame("video0", picture(100), 0, 12.25));
    ASSERT_TRUE(delivered.waitFor([&] { return delivered.frames.size() == 1; }));
    const CapturedFrame& frame = delivered.frames[0];
    EXPECT_EQ(frame.format, PixelFormat::yuyv);
    EXPECT_EQ(frame.width, 4);
    EXPECT_EQ(frame.height, 2);
    EXPECT_EQ(frame.stride, 8);
    EXPECT_EQ(frame.bytes->size(), 16u);
    EXPECT_EQ((*frame.bytes)[0], 100);
    EXPECT_DOUBLE_EQ(frame.presentationSeconds, 12.25);
}

TEST_F(V4l2Capture, OnlyTheNewestReadyFrameIsDeliveredAndGapsCountAsDropped) {
    // While delivery is held, the three frames pile up, so the source finds them all ready at once
    // on release. It delivers the last one and counts the two older ones as dropped.
    io->holdDelivery(true);
    ASSERT_TRUE(io->produceFrame("video0", picture(1), 0, 1.0));
    ASSERT_TRUE(io->produceFrame("video0", picture(2), 1, 1.1));
    ASSERT_TRUE(io->produceFrame("video0", picture(3), 2, 1.2));
    io->holdDelivery(false);
    // Both conditions sit in one wait because the frame and the drop count arrive through separate
    // callbacks, and the test relies on no order between them.
    ASSERT_TRUE(delivered.waitFor([&] { return delivered.frames.size() == 1 && delivered.dropped == 2; }));
    EXPECT_EQ((*delivered.frames[0].bytes)[0], 3);

    // Buffers 3 and 4 never arrived.
    ASSERT_TRUE(io->produceFrame("video0", picture(6), 5, 1.5));
    // The last sequence number seen was 2 and this one is 5, so 5 - 2 - 1 = 2 frames are missing
    // and the total rises from 2 to 4.
    ASSERT_TRUE(delivered.waitFor([&] { return delivered.frames.size() == 2 && delivered.dropped == 4; }));
    // Every buffer went back to the driver: four more frames fit.
    for (std::uint32_t i = 0; i < 4; ++i) {
        io->holdDelivery(true);
        EXPECT_TRUE(io->produceFrame("video0", picture(7), 6 + i, 2.0 + i));
        io->holdDelivery(false);
        ASSERT_TRUE(delivered.waitFor([&] { return delivered.frames.size() == 3 + i; }));
    }
}

TEST_F(V4l2Capture, AnUnpluggedCameraEndsTheCaptureAndReleasesEverything) {
    // Buffers must be mapped at this point, or the zero checked at the end would prove nothing
    // about their release.
    EXPECT_GT(io->mappedBuffers(), 0);
    io->unplug("video0");
    ASSERT_TRUE(delivered.waitFor([&] { return delivered.ended; }));
    source->stop();
    source.reset();
    EXPECT_EQ(io->mappedBuffers(), 0);
    EXPECT_EQ(io->openDescriptors(), 0);
}

TEST_F(V4l2Capture, StoppingReleasesTheBuffersAndAllowsAnotherStart) {
    source->stop();
    EXPECT_FALSE(io->streaming("video0"));
    EXPECT_EQ(io->mappedBuffers(), 0);
    // The second start needs no new configure call, and the sequence numbers begin at 0 again.
    ASSERT_TRUE(source->start(delivered.callbacks()));
    ASSERT_TRUE(io->produceFrame("video0", picture(9), 0, 3.0));
    ASSERT_TRUE(delivered.waitFor([&] { return delivered.frames.size() == 1; }));
}

}  // namespace
}  // namespace tarvona::host
