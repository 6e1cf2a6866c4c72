/*
 * Gives tests a bridge fed by a synthetic camera, with both time and frames under the test's
 * control. A test first calls `configure`, which opens the camera, then usually `setMapping`, and
 * then `deliver`, which sets the clock, pushes a frame and waits until the bridge is idle. Tasks
 * that the bridge wants to run later are collected in a shared, locked list until
 * `runDelayedTasks` is called. What the bridge reports can be read from `app` as soon as `deliver`
 * returns.
 */
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "host/detection/core/synthetic_laser_scene.h"
#include "tests/host_camera/bridge_harness.h"
#include "tests/host_detection/pulse_recording.h"

namespace tarvona::host::testing {

// The bridge on a synthetic 160 × 120 camera showing laser pulses, stepped frame
// by frame on a manual clock. The bridge's delayed tasks, the end of a
// diagnostics recording among them, wait until the test runs them.
class SyntheticCameraRoad : public ::testing::Test {
protected:
    static constexpr int pulseCount = 5;

    SyntheticCameraRoad() {
        CameraBridgeOptions options{camera.backend(), clock.clock()};
        // The requested delay is ignored. The callback holds its own share of the list, so the
        // list stays alive as long as the callback does.
        options.detectorTimer = [delayed = delayedTasks](std::chrono::milliseconds, std::function<void()> end) {
            std::lock_guard lock(delayed->mutex);
            delayed->tasks.push_back(std::move(end));
        };
        bridge = std::make_unique<CameraBridge>(&window, std::move(options));
    }

    void configure(const ChannelValue::Map& extra = {}) {
        ChannelValue arguments =
            ChannelValue::map({{"deviceId", "replay"}, {"width", 160}, {"height", 120}, {"fps", 30}});
        // The extra settings are applied last, on top of the basic ones.
        for (const auto& [key, value] : extra) arguments.set(key, value);
        ASSERT_EQ(*app.value("configureLaserDetector", arguments).find("running"), ChannelValue(true));
        // The next frame is delivered at time 0 again.
        nextFrame = 0;
    }

    void setMapping() {
        // The mapping comes from the scene itself, so reported positions can be compared with
        // those of the drawn pulses.
        const NativeScreenMapping shown = scene.mapping();
        ChannelValue::List h;
        for (const double v : shown.h()) h.push_back(v);
        const ChannelValue mapping = ChannelValue::map({{"h", h}, {"radial", shown.radial()}, {"aspect", shown.aspect()}});
        const ChannelValue arguments = ChannelValue::map(
            {{"mapping", mapping},
             {"camera", ChannelValue::map({{"deviceId", "replay"}, {"width", 160}, {"height", 120}})}});
        ASSERT_EQ(app.value("setScreenMapping", arguments), ChannelValue(true));
    }

    // Delivers frames one at a time, the clock reading frame index × secondsPerFrame
    // at each; every frame is analysed (and recorded) before the next comes.
    void deliver(int frames) {
        // `nextFrame` carries on between calls: delivering 31 frames and then 1 gives the same
        // times as delivering 32.
        for (int i = 0; i < frames; ++i, ++nextFrame) {
            // The clock is set before the frame goes out, so that the frame is handled at its own
            // time.
            clock.now->store(static_cast<double>(nextFrame) * secondsPerFrame);
            ASSERT_TRUE((*camera.opened)->deliverNext());
            bridge->waitUntilIdle();
        }
        // Handles the events still waiting on the main thread, so the reports are there when the
        // caller looks.
        tarvona::testing::drainEvents();
    }

    // Runs the delayed tasks now, as if their time had come.
    void runDelayedTasks() {
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard lock(delayedTasks->mutex);
            // The tasks are taken out under the lock and run without it. A task may therefore add
            // another, which waits for the next call.
            tasks.swap(delayedTasks->tasks);
        }
        for (const auto& task : tasks) task();
    }
    std::size_t delayedTasksWaiting() const {
        std::lock_guard lock(delayedTasks->mutex);
        return delayedTasks->tasks.size();
    }

    static std::optional<CapturedFrame> render(const SyntheticLaserScene& scene, std::uint64_t index) {
        auto bytes = std::make_shared<std::vector<std::uint8_t>>();
        scene.render(static_cast<int>(index), *bytes);
        CapturedFrame frame;
        frame.bytes = std::move(bytes);
        frame.format = PixelFormat::bgra;
        frame.width = scene.settings().width;
        frame.height = scene.settings().height;
        // Four bytes a pixel with no padding: 160 × 4 = 640 bytes a row.
        frame.stride = frame.width * 4;
        return frame;
    }

    struct DelayedTasks {
        std::mutex mutex;
        std::vector<std::function<void()>> tasks;
    };

    // The camera's callback points to this scene, so it is declared before the camera and
    // destroyed after it.
    const SyntheticLaserScene scene{tarvona::testing::pulseRecording(pulseCount)};
    QWidget window;
    ApplicationSide app;
    ManualCameraClock clock;
    ReplayCamera camera{160, 120, [scene = &scene](std::uint64_t index) { return render(*scene, index); }};
    std::shared_ptr<DelayedTasks> delayedTasks = std::make_shared<DelayedTasks>();
    // Declared after the window, the application side, the clock and the camera, so it is
    // destroyed before them.
    std::unique_ptr<CameraBridge> bridge;
    // A derived fixture may change this in its constructor, before the first frame is delivered.
    double secondsPerFrame = 1.0 / 30;
    std::uint64_t nextFrame = 0;
};

}  // namespace tarvona::host::testing
