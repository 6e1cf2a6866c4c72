/*
 * Drives the real main window with a recording sound output and a camera that delivers frames only
 * when stepped. The tests cover the later switch to full screen, the channels the window answers,
 * the layout at small sizes and the camera previews. Previews are made through the platform view
 * registry, as the engine would ask for them, and their effect on the capture is read from a
 * shared counter of timing reapplications. That counter is meaningful only after the delayed work
 * has run, so the tests wait before each reading.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <atomic>
#include <memory>

#include "engine/platform_view_registry.h"
#include "host/camera/camera_bridge.h"
#include "host/camera/core/camera_backend.h"
#include "host/camera/core/replay_frame_source.h"
#include "host/shell/camera_preview_view.h"
#include "host/shell/main_window.h"
#include "tests/host_audio/recording_sink.h"
#include "tests/support/test_support.h"

namespace tarvona::host {
namespace {

using tarvona::testing::invokeAndWait;
using tarvona::testing::pumpEventsUntil;

QWidget* plainRoot(const EngineHandle*) { return new QWidget(); }

constexpr int frameWidth = 64, frameHeight = 48;

// A stepped camera that counts how often its timing is applied again.
class CountingSource : public ReplayFrameSource {
public:
    // The counter belongs to the fixture and is shared by every source made from it, so the count
    // carries on if the backend opens the camera again.
    explicit CountingSource(std::atomic<int>& reapplied)
        : ReplayFrameSource(frameWidth, frameHeight, 30, redFrame, Pacing::manual), _reapplied(reapplied) {}
    std::optional<std::string> reapply(const CaptureFormat& format, FrameDuration duration) override {
        ++_reapplied;
        return ReplayFrameSource::reapply(format, duration);
    }

private:
    static std::optional<CapturedFrame> redFrame(std::uint64_t index) {
        auto bytes = std::make_shared<std::vector<std::uint8_t>>(frameWidth * frameHeight * 4);
        // The vector starts zeroed, so setting bytes 2 and 3 of each pixel gives opaque pure red,
        // which the preview test can tell from black bands.
        for (std::size_t i = 0; i < bytes->size(); i += 4) (*bytes)[i + 2] = (*bytes)[i + 3] = 255;  // B G R A
        return CapturedFrame{bytes, PixelFormat::bgra, frameWidth, frameHeight, frameWidth * 4, 0.0, index};
    }
    std::atomic<int>& _reapplied;
};

// The program's window over a recording sound output and one stepped camera.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        CameraInfo camera;
        camera.id = "cam1";
        camera.name = "Kamera testowa";
        // This temporary source only supplies the format, so the advertised camera matches the one
        // opened later.
        camera.formats = {CountingSource(reapplied).format()};
        options.backend = std::make_shared<SingleCameraBackend>(camera, [this]() -> std::unique_ptr<FrameSource> {
            auto created = std::make_unique<CountingSource>(reapplied);
            // Ownership goes to the caller; the fixture keeps a plain pointer for stepping frames,
            // null until a capture opens the camera.
            source = created.get();
            return created;
        });
        window = std::make_unique<MainWindow>(plainRoot, &out.output, &options);
    }

    std::unique_ptr<QWidget> preview() {
        return std::unique_ptr<QWidget>(PlatformViewRegistry::instance().createView(
            "tarvona_system/camera_preview", message_codec::encode(ChannelValue::map({{"ignored", 1}}))));
    }
    // Waits out the delayed run of the capture timing and gives the count then.
    int reappliedAfterDelay() {
        // The condition never holds, so events are pumped for the full 400 ms; waiting for the
        // bridge afterwards lets work started in that time finish before the count is read.
        pumpEventsUntil([] { return false; }, std::chrono::milliseconds(400));
        window->cameraBridge()->waitUntilIdle();
        return reapplied.load();
    }

    std::atomic<int> reapplied{0};
    CountingSource* source = nullptr;
    CameraBridgeOptions options;
    testing::RecordedOutput out;
    // Declared last and so destroyed first, while the options, the sound output and the counter it
    // reaches are still alive.
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, StartUpAnswersEveryChannelAndGoesFullScreenOnALaterTurn) {
    int presented = 0;
    // Connected before show(), so the signal cannot be missed.
    QObject::connect(window.get(), &MainWindow::presented, [&] { ++presented; });
    window->show();
    EXPECT_FALSE(window->isFullScreen());
    ASSERT_TRUE(pumpEventsUntil([&] { return presented == 1; }));
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(QApplication::activeWindow(), window.get());

    // A success reply with an empty value, which the cancel and stop calls must give even when
    // nothing is running.
    const MethodResponse nothing{ChannelValue()};
    MethodChannel timer("tarvona_system/timer", ChannelSide::application);
    MethodChannel command("tarvona_system/command", ChannelSide::application);
    MethodChannel intro("tarvona_system/intro", ChannelSide::application);
    MethodChannel camera("tarvona_system/camera", ChannelSide::application);
    EXPECT_EQ(invokeAndWait(timer, "cancel"), nothing);
    EXPECT_EQ(invokeAndWait(command, "cancel"), nothing);
    EXPECT_EQ(invokeAndWait(intro, "stop"), nothing);
    EXPECT_EQ(invokeAndWait(camera, "playTrainingSound", ChannelValue::map({{"sound", "end"}})),
              MethodResponse{ChannelValue(true)});
    EXPECT_GT(testing::loudest(out.sink->pull(4410)), 0.1f);  // the end signal reached the sound output
    EXPECT_TRUE(PlatformViewRegistry::instance().hasViewType("tarvona_system/camera_preview"));
}

TEST_F(MainWindowTest, TheDelayedStepDoesNothingWhenTheWindowIsAlreadyFullScreen) {
    // Another window asks to be active before the delayed step runs; a step that
    // brought the main window to the front would ask after it and win.
    int presented = 0;
    QObject::connect(window.get(), &MainWindow::presented, [&] { ++presented; });
    QWidget other;
    window->showFullScreen();
    other.show();
    other.activateWindow();
    ASSERT_TRUE(pumpEventsUntil([&] { return presented == 1; }));
    tarvona::testing::drainEvents();
    EXPECT_EQ(QApplication::activeWindow(), &other);  // not brought to the front
    EXPECT_TRUE(window->isFullScreen());
}

TEST_F(MainWindowTest, ASmallProjectorsPictureIsFilledByTheRoot) {
    // An 800 x 480 or 854 x 480 projector: the window has no minimum size.
    for (const QSize size : {QSize(800, 480), QSize(854, 480), QSize(800, 600)}) {
        window->resize(size);
        window->show();
        EXPECT_EQ(window->size(), size);
        // The root must start at the corner and cover the whole window, with no margin or bar
        // taking space.
        EXPECT_EQ(window->centralWidget()->geometry(), QRect(QPoint(0, 0), size));
    }
}

TEST_F(MainWindowTest, APreviewBeforeAnyCameraIsBlackAndLeavesTheCaptureAlone) {
    auto view = preview();
    ASSERT_NE(view, nullptr);
    view->resize(80, 60);
    const QImage shown = view->grab().toImage();
    EXPECT_EQ(shown.pixelColor(40, 30), QColor(Qt::black));
    // Removed before the count is read, so the expected 0 covers both creation and removal without
    // a capture.
    view.reset();
    EXPECT_EQ(reappliedAfterDelay(), 0);
}

TEST_F(MainWindowTest, EachPreviewCreationAndRemovalAppliesTheCaptureTimingTwice) {
    MethodChannel camera("tarvona_system/camera", ChannelSide::application);
    const MethodResponse configured = invokeAndWait(
        camera, "configureLaserDetector",
        ChannelValue::map({{"deviceId", "cam1"}, {"width", frameWidth}, {"height", frameHeight}, {"fps", 30}}));
    const auto* reply = std::get_if<ChannelValue>(&configured);
    ASSERT_TRUE(reply && reply->find("running") && reply->find("running")->asBool() == true)
        << (reply ? reply->debugString() : "no reply");
    // Starting the capture may apply the timing itself, so later counts are compared with this
    // baseline.
    const int started = reappliedAfterDelay();

    auto card = preview();
    EXPECT_EQ(reappliedAfterDelay(), started + 2);
    auto enlarged = preview();  // a second preview of the same capture
    EXPECT_EQ(reappliedAfterDelay(), started + 4);
    card.reset();
    // Removing one preview applies the timing twice more although the other one remains: 2 + 2 + 2
    // = 6 above the baseline.
    EXPECT_EQ(reappliedAfterDelay(), started + 6);

    // The remaining preview shows the running capture aspect-fit on black.
    auto* view = static_cast<CameraPreviewView*>(enlarged.get());
    view->resize(200, 100);
    view->show();
    ASSERT_TRUE(pumpEventsUntil([&] { return view->isVisible(); }));
    ASSERT_NE(source, nullptr);
    // Manual pacing sends nothing by itself, so each pass steps one frame and lets the bridge
    // handle it, until a frame is available to the previews.
    ASSERT_TRUE(pumpEventsUntil([&] {
        source->deliverNext();
        window->cameraBridge()->waitUntilIdle();
        return window->cameraBridge()->previewFrames()->newest().second > 0;
    }));
    // A frame held by the bridge is not yet on the view, so the grab waits until the view reports
    // a shown picture.
    ASSERT_TRUE(pumpEventsUntil([&] { return view->shownPicture() > 0; }));
    const QImage shown = view->grab().toImage();
    EXPECT_EQ(shown.pixelColor(100, 50), QColor(Qt::red));
    // The 64 x 48 frame scaled to a height of 100 is about 133 wide, leaving some 33 pixels on
    // each side of the 200: x = 5 and x = 195 fall in the bands, x = 100 in the picture.
    EXPECT_EQ(shown.pixelColor(5, 50), QColor(Qt::black));    // 4:3 in 2:1 leaves bands at the sides
    EXPECT_EQ(shown.pixelColor(195, 50), QColor(Qt::black));

    enlarged.reset();
    EXPECT_EQ(reappliedAfterDelay(), started + 8);
}

}  // namespace
}  // namespace tarvona::host
