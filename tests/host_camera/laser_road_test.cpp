/*
 * Runs recorded pictures of a synthetic laser scene through the real camera bridge and checks the
 * hits that reach the application. The scene is rendered once per suite into a folder of PNG
 * files; each test opens that folder, replays it through a camera with a manual clock, and
 * configures the detector and the mapping over the channel. Frames go in one at a time and are
 * analysed before the next, so the results do not depend on timing.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <cmath>

#include "host/camera/recorded_frames.h"
#include "host/detection/core/synthetic_laser_scene.h"
#include "tests/host_camera/bridge_harness.h"

namespace tarvona::host {
namespace {

using testing::ApplicationSide;
using testing::ManualCameraClock;
using testing::ReplayCamera;
using tarvona::testing::drainEvents;

// Writes the scene's frames as a recording folder of "%04d.png" pictures.
void writeRecording(const SyntheticLaserScene& scene, int frames, const QString& folder) {
    // The image only wraps the pixel buffer, so it is saved before the next render overwrites the
    // bytes. File names start at 0001 while scene frames start at 0. A failed save ends only this
    // helper, but still fails the suite's setup.
    const int width = scene.settings().width;
    const int height = scene.settings().height;
    std::vector<std::uint8_t> bgra;
    for (int i = 0; i < frames; ++i) {
        scene.render(i, bgra);
        // ARGB32 is B, G, R, A in memory on this machine, like the frames.
        const QImage image(bgra.data(), width, height, width * 4, QImage::Format_ARGB32);
        ASSERT_TRUE(image.save(folder + QString::asprintf("/%04d.png", i + 1)));
    }
}

ChannelValue mappingArguments(const SyntheticLaserScene& scene) {
    // The camera entry names the replay device and the scene's own picture size, the pair the
    // mapping is made for.
    const NativeScreenMapping mapping = scene.mapping();
    ChannelValue::List h;
    for (double v : mapping.h()) h.push_back(v);
    return ChannelValue::map(
        {{"mapping", ChannelValue::map({{"h", h}, {"radial", mapping.radial()}, {"aspect", mapping.aspect()}})},
         {"camera", ChannelValue::map({{"deviceId", "replay"},
                                       {"width", scene.settings().width},
                                       {"height", scene.settings().height}})}});
}

class LaserRoad : public ::testing::Test {
protected:
    // A pulse is its first frame, its length in frames, and its place as fractions of the
    // projected area. The tests depend on these positions and on the order, so a pulse added in
    // between shifts the indexes they compare.
    static SyntheticLaserSceneSettings sceneSettings() {
        SyntheticLaserSceneSettings settings;
        settings.noise = 2;
        settings.brightnessDrift = 0.02;
        // Pulses inside the projected area, and one beside it.
        settings.pulses = {{30, 3, 0.30, 0.40}, {50, 3, 0.62, 0.55}, {70, 3, 0.45, 0.75}, {90, 3, 0.04, 0.50}};
        // Three one-frame flashes in a row at three places.
        settings.pulses.push_back({110, 1, 0.30, 0.30});
        settings.pulses.push_back({111, 1, 0.50, 0.50});
        settings.pulses.push_back({112, 1, 0.70, 0.70});
        return settings;
    }

    static constexpr int frameCount = 120;

    // One recording for every test of the suite.
    static void SetUpTestSuite() {
        // The folder lives from the first test to the last and is deleted in the teardown, which
        // also removes the files.
        folder = new QTemporaryDir;
        ASSERT_TRUE(folder->isValid());
        writeRecording(SyntheticLaserScene(sceneSettings()), frameCount, folder->path());
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    void SetUp() override {
        recording = RecordedFrames::open(folder->path().toStdString());
        ASSERT_TRUE(recording);
        ASSERT_EQ(recording->count(), static_cast<std::size_t>(frameCount));
        // The lambda keeps its own copy of the recording, so the camera does not depend on the
        // fixture's optional. The camera has to exist before the bridge, which takes its backend.
        camera = std::make_unique<ReplayCamera>(
            recording->width(), recording->height(),
            [frames = *recording](std::uint64_t index) { return frames.frame(index); });
        bridge = std::make_unique<CameraBridge>(&window, CameraBridgeOptions{camera->backend(), clock.clock()});
    }

    // Goes on from where the last call stopped, and lastFrame is included: 9 and then 100 delivers
    // frames 0 to 9 and 10 to 100. The clock is set before each delivery so that frame n is
    // stamped n / 30 s, and the wait keeps a frame from arriving while the previous one is still
    // being analysed. Events reach the application only in the final drain.
    void deliverUpTo(int lastFrame) {
        for (; frame <= lastFrame; ++frame) {
            clock.now->store(frame / 30.0);
            (*camera->opened)->deliverNext();
            bridge->waitUntilIdle();
        }
        drainEvents();
    }

    static inline QTemporaryDir* folder = nullptr;
    SyntheticLaserScene scene{sceneSettings()};
    std::optional<RecordedFrames> recording;
    QWidget window;
    ApplicationSide app;
    ManualCameraClock clock;
    std::unique_ptr<ReplayCamera> camera;
    // Declared last and therefore destroyed first, while the window, clock and camera it was given
    // still exist.
    std::unique_ptr<CameraBridge> bridge;
    int frame = 0;
};

TEST_F(LaserRoad, RecordedPulsesArriveAsOneHitEachOnTheMainThread) {
    const ChannelValue configured = app.value(
        "configureLaserDetector",
        ChannelValue::map({{"deviceId", "replay"}, {"width", 160}, {"height", 120}, {"fps", 30}}));
    ASSERT_EQ(*configured.find("running"), ChannelValue(true));

    // No mapping yet: no detection at all.
    deliverUpTo(9);
    ASSERT_EQ(app.value("setScreenMapping", mappingArguments(scene)), ChannelValue(true));
    // Covers the four pulses that start at frames 30, 50, 70 and 90, but none of the flashes from
    // 110 on.
    deliverUpTo(100);

    const auto hits = app.eventsOf("laserHit");
    // Three hits from four pulses: the one at x 0.04 lies beside the projected area. Each pulse
    // lasts three frames and still gives a single hit.
    ASSERT_EQ(hits.size(), 3u);
    const SyntheticLaserPulse* pulses = scene.settings().pulses.data();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(i);
        const ChannelValue& hit = hits[i].arguments;
        EXPECT_TRUE(hits[i].onMainThread);
        ASSERT_EQ(hit.asMap()->size(), 10u);
        EXPECT_NEAR(*hit.find("x")->asNumber(), pulses[i].x, 0.02);
        EXPECT_NEAR(*hit.find("y")->asNumber(), pulses[i].y, 0.02);
        EXPECT_GT(*hit.find("area")->asInt(), 4);
        EXPECT_GT(*hit.find("r")->asInt(), *hit.find("g")->asInt());
        for (const char* key : {"g", "b"}) EXPECT_TRUE(hit.find(key)->isInt()) << key;
        // The capture time of the pulse's first frame, on the wall clock.
        const double captured = ManualCameraClock::wallOffset + pulses[i].firstFrame / 30.0;
        EXPECT_NEAR(*hit.find("timestamp")->asNumber(), captured, 1e-6);
        EXPECT_NEAR(*hit.find("sceneTimestamp")->asNumber(), captured, 1e-6);
        EXPECT_EQ(*hit.find("automaticModel"), ChannelValue(true));
        EXPECT_EQ(*hit.find("detector"), ChannelValue("local"));
    }
}

TEST_F(LaserRoad, TheReferenceTrackerReportsEveryFrameWithASpot) {
    app.value("configureLaserDetector",
              ChannelValue::map({{"deviceId", "replay"}, {"width", 160}, {"height", 120}, {"fps", 30}}));
    app.value("setScreenMapping", mappingArguments(scene));
    // A mode that differs from "local" only in letter case selects the reference tracker.
    ASSERT_EQ(app.value("setLaserExperiment", ChannelValue::map({{"mode", "Local"}})), ChannelValue(true));
    deliverUpTo(100);
    // The earlier pulses are thrown away, so that only the flashes at frames 110, 111 and 112 are
    // counted below.
    app.events.clear();
    deliverUpTo(118);

    const auto hits = app.eventsOf("laserHit");
    ASSERT_EQ(hits.size(), 3u);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const ChannelValue& hit = hits[i].arguments;
        EXPECT_EQ(*hit.find("detector"), ChannelValue("reference"));
        EXPECT_EQ(*hit.find("automaticModel"), ChannelValue(false));
        // The flashes lie at x 0.30, 0.50 and 0.70, so three hits in this order mean one for each
        // flash, even on consecutive frames.
        EXPECT_NEAR(*hit.find("x")->asNumber(), 0.30 + 0.2 * static_cast<double>(i), 0.02);
    }
}

}  // namespace
}  // namespace tarvona::host
