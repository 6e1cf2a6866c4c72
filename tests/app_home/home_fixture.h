#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/calibration/camera_calibration.h"
#include "app/l10n/app_language.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"
#include "engine/core/storage_paths.h"
#include "engine/file_tasks.h"
#include "tests/app_calibration_settings/engine_fixture.h"
#include "tests/support/test_support.h"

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

// A home in a 1280 x 720 root, started, with its history and stages loaded and
// its start-up writes done; the language is Polish again after each test.
class SettledHomeTest : public HomeTest {
protected:
    TrainerHomeScreen* screen = new TrainerHomeScreen(scheduler);
    TrainerHome& home = screen->home();
    std::unique_ptr<TarvonaSystemApp> root;

    void SetUp() override {
        HomeTest::SetUp();
        root = std::make_unique<TarvonaSystemApp>(screen);
        root->resize(1280, 720);
        root->show();
        ASSERT_TRUE(pumpEventsUntil([&] { return home._historyLoaded->completed() && home._stagesLoaded->completed(); }));
        waitForFileQueue();
    }
    void TearDown() override {
        root.reset();
        AppLanguage::choose("pl");
        HomeTest::TearDown();
    }
};

}  // namespace tarvona::testing
