#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "app/calibration/camera_calibration.h"
#include "engine/core/file_store.h"
#include "engine/core/scheduler.h"
#include "engine/file_tasks.h"
#include "tests/support/fake_camera_host.h"
#include "tests/support/test_support.h"

namespace tarvona::testing {

// An engine over the fake camera host with a manual clock, in the test
// process's own HOME, starting without a profile.
class CalibrationFixture : public ::testing::Test {
protected:
    CalibrationFixture() {
        // Writes a previous test queued are over before the folder goes.
        drainFileTasks();
        std::filesystem::remove_all(profileFolder());
        engine = std::make_unique<CameraCalibration>(PlatformCameraChannel::instance(), scheduler);
        QObject::connect(engine.get(), &CameraCalibration::changed, [this] { ++notifications; });
    }
    ~CalibrationFixture() override {
        engine.reset();
        drainEvents();
    }

    static std::filesystem::path profilePath() { return CameraCalibration::profileFile(); }
    static std::filesystem::path profileFolder() { return profilePath().parent_path(); }
    static std::optional<std::string> profileText() { return readWholeFile(profilePath()); }
    // Every file in the profile's folder.
    static std::vector<std::string> folderEntries() {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(profileFolder(), ec)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs events and lets the camera settle after each board until done holds.
    bool runUntil(const std::function<bool()>& done) { return runWhileCameraSettles(scheduler, done); }
    bool finishCalibration() {
        return runUntil([&] { return !engine->calibrating(); });
    }

    // A 1920×1080 viewport (1280×720 logical at ratio 1.5) and a successful calibration.
    void calibrateSuccessfully() {
        engine->setViewport({1280, 720}, 1.5);
        engine->calibrate();
        ASSERT_TRUE(finishCalibration());
        ASSERT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
    }

    // The arguments of the last "setScreenMapping" the host received.
    ChannelValue lastHostMapping() const {
        const auto calls = host.callsOf("setScreenMapping");
        return calls.empty() ? ChannelValue() : calls.back().arguments;
    }

    ManualScheduler scheduler;
    FakeCameraHost host;
    std::unique_ptr<CameraCalibration> engine;
    int notifications = 0;
};

}  // namespace tarvona::testing
