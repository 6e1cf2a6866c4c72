#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/calibration/camera_calibration.h"
#include "app/l10n/app_language.h"
#include "app/main/trainer_home.h"
#include "engine/core/storage_paths.h"
#include "engine/file_tasks.h"
#include "tests/app_calibration_settings/engine_fixture.h"

namespace tarvona::testing {

// Waits until the file work queued so far (a stored language choice, say) is done.
inline void waitForFileQueue() {
    auto idle = std::make_shared<std::atomic<bool>>(false);
    postFileTask([idle] { *idle = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return idle->load(); }));
    drainEvents();
}

// A home over a scripted camera host, a manual clock and its own calibration
// engine, with the stored files of earlier tests removed.
class HomeTest : public EngineTest {
protected:
    FakeHost timerHost{"tarvona_system/timer"};

    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::remove_all(storage_paths::storageRoot());
        AppLanguage::choose("pl");
        CameraCalibration::setInstance(engine.get());
        // Each test starts as the program does, before any home receives the host's calls.
        PlatformCameraChannel::instance().setMethodCallHandler({});
    }
    void TearDown() override {
        CameraCalibration::setInstance(nullptr);
        EngineTest::TearDown();
        // The next test empties the folders that queued writes may still be filling.
        waitForFileQueue();
    }

    static std::filesystem::path storedFile(const std::string& name) {
        return std::filesystem::path(storage_paths::storageRoot()) / name;
    }
    static void store(const std::string& name, const std::string& contents) {
        ASSERT_TRUE(writeFileAtomically(storedFile(name), contents));
    }
    // The files of the storage root whose names begin with prefix.
    static std::vector<std::filesystem::path> storedFilesStartingWith(const std::string& prefix) {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(storage_paths::storageRoot(), error)) {
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        }
        return found;
    }
};

}  // namespace tarvona::testing
