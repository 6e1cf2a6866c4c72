/*
 * Tests the store that keeps laser settings per scene key in one JSON file and puts a scene's
 * settings in force in the shared runtime. The store answers through callbacks, so a test starts a
 * save or an activation and then pumps events until the answer is in. Saves are checked in the
 * file itself, activations through the runtime and the camera controller. These objects and the
 * file outlive a test, so tests that depend on the file's contents first remove it or write the
 * entry they need.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/calibration/camera_hardware_controller.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/calibration/laser_tuning_store.h"
#include "engine/core/file_store.h"
#include "engine/file_tasks.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {
namespace fs = std::filesystem;
using testing::pumpEventsUntil;

// Saves and waits for a successful outcome. A failed ASSERT leaves only this helper, so the
// calling test still goes on.
void update(const QString& key, const std::shared_ptr<const LaserDetectionSettings>& settings) {
    std::optional<WriteOutcome> outcome;
    LaserTuningStore::_update(key, settings, [&](WriteOutcome o) { outcome = o; });
    ASSERT_TRUE(pumpEventsUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(*outcome) << outcome->error;
}

void activate(const std::optional<QString>& key) {
    bool done = false;
    LaserTuningStore::activate(key, [&] { done = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
}

TEST(LaserTuningStore, PathFollowsTheLaserRule) {
    EXPECT_EQ(LaserTuningStore::file(), std::string(getenv("HOME")) + "/.tarvona_system/laser_tuning_scenes.json");
}

TEST(LaserTuningStore, SavesForTwoScenesBackToBackKeepBoth) {
    fs::remove(LaserTuningStore::file());
    std::optional<WriteOutcome> a, b;
    LaserTuningStore::_update("legacy:A", LaserDetectionSettings::outdoor(), [&](WriteOutcome o) { a = o; });
    // Asked for before the first save has answered. If this save wrote contents read before the
    // first one landed, legacy:A would be lost.
    LaserTuningStore::_update("legacy:B", LaserDetectionSettings::brightProjector(), [&](WriteOutcome o) { b = o; });
    ASSERT_TRUE(pumpEventsUntil([&] { return a && b; }));
    const auto stored = Json::parse(*readWholeFile(LaserTuningStore::file()));
    EXPECT_EQ(stored["legacy:A"]["name"], "Czerwony laser / outdoor");
    EXPECT_EQ(stored["legacy:B"]["name"], "Czerwony laser / projektor jasny");
    // Two-space indentation.
    EXPECT_NE(readWholeFile(LaserTuningStore::file())->find("\n  \"legacy:A\""), std::string::npos);
}

TEST(LaserTuningStore, NoSettingsStoreNothingAndFail) {
    update("legacy:Kept", LaserDetectionSettings::outdoor());
    // Taken after a successful save, so the comparison below covers real contents and not just a
    // file that was never there.
    const std::optional<std::string> before = readWholeFile(LaserTuningStore::file());
    std::optional<WriteOutcome> outcome;
    LaserTuningStore::_update("legacy:Kept", nullptr, [&](WriteOutcome o) { outcome = o; });
    ASSERT_TRUE(pumpEventsUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(*outcome);
    EXPECT_FALSE(outcome->error.empty());
    EXPECT_EQ(readWholeFile(LaserTuningStore::file()), before);
}

TEST(LaserTuningStore, StoredSetElseTheDefaultAndTheNewestActivationWins) {
    fs::remove(LaserTuningStore::file());
    // The changed profile name tells the stored set apart from the unchanged outdoor preset.
    update("training:stored", LaserDetectionSettings::outdoor()->copyWith({.profileName = std::string("Zapisany")}));
    auto& runtime = LaserDetectionRuntime::instance();

    activate(QString("training:stored"));
    EXPECT_EQ(runtime.settings()->profileName, "Zapisany");
    // Only training:stored was saved since the file was removed, so this key has to fall back to
    // its default.
    activate(QString("training:precision_lab_sessions"));
    EXPECT_EQ(runtime.settings(), LaserDetectionSettings::precisionLab());

    // Two activations in one turn: only the second has effects.
    std::vector<std::string> seen;
    auto connection = QObject::connect(&runtime, &LaserDetectionRuntime::settingsChanged,
                                       [&] { seen.push_back(runtime.settings()->profileName); });
    bool first = false, second = false;
    LaserTuningStore::activate(QString("training:stored"), [&] { first = true; });
    LaserTuningStore::activate(QString("training:none"), [&] { second = true; });
    // Both callbacks are awaited: an overtaken activation still answers, though it changes
    // nothing.
    ASSERT_TRUE(pumpEventsUntil([&] { return first && second; }));
    testing::drainEvents();
    // The slot refers to locals of this test while the runtime lives on, so the connection has to
    // end here.
    QObject::disconnect(connection);
    // Exactly one change is expected; an entry "Zapisany" would show that the first activation had
    // taken effect.
    EXPECT_EQ(seen, std::vector<std::string>{"Czerwony laser / indoor"});
    EXPECT_EQ(LaserTuningStore::activeSceneKey(), QString("training:none"));
    EXPECT_EQ(CameraHardwareController::instance().sceneKey(), QString("training:none"));
}

TEST(LaserTuningStore, UnreadableFileReadsEmptyAndIsKeptAsideBeforeTheNextWrite) {
    const fs::path file = LaserTuningStore::file();
    // An earlier test's writes into the folder are over before it goes.
    drainFileTasks();
    fs::remove_all(file.parent_path());  // and what an earlier repetition kept aside
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the activation reads it.
    std::ofstream(file) << "{ not json";
    activate(QString("legacy:X"));
    EXPECT_EQ(LaserDetectionRuntime::instance().settings(), LaserDetectionSettings::indoor());
    update("legacy:X", LaserDetectionSettings::outdoor());
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        // rfind from position 0 matches only at the start of the name, and the comparison adds 1
        // or 0.
        aside += entry.path().filename().string().rfind("laser_tuning_scenes.json.unreadable-", 0) == 0;
    }
    EXPECT_EQ(aside, 1);
}

}  // namespace
}  // namespace tarvona
