/*
 * Checks how filter strength, scene brightness and the filter switch come into force, reach the
 * camera host and are stored. Values come from the entry of the active scene or else from the
 * profile, and a save goes back to the same place. The tests read three things after each
 * operation: the engine's values, the strengths the scripted host received and the files on disk.
 * File work is queued, so operations are awaited through their callbacks, and the order in which
 * loads, saves and calibrations overlap is part of what is tested.
 */
#include <fstream>

#include "app/calibration/core/scene_visual_settings.h"
#include "tests/app_calibration_settings/engine_fixture.h"

namespace tarvona::testing {
namespace {

using PictureSettingsTest = EngineTest;

// The order of the fields is strength, brightness, switch, and the expected values in the tests
// are written in that order too.
SceneVisualSettings inForce(const CameraCalibration& engine) {
    return {engine.filterStrength(), engine.sceneBrightness(), engine.neutralProjection()};
}

// The folder is created first because SetUp removes it. The stream is a temporary, so it is
// closed, and the text is on disk, when the function returns.
void writeScenes(const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(CameraCalibration::profileFile()).parent_path());
    std::ofstream(std::filesystem::path(CameraCalibration::profileFile()).parent_path() / "scene_visual_settings.json")
        << text;
}

TEST_F(PictureSettingsTest, ActivationAppliesTheSceneEntryElseTheProfile) {
    writeProfile();  // 0.4, 0.7, filter off
    loadProfile();
    writeScenes(R"({"legacy:A":{"filterStrength":0.3,"brightness":0.9},)"
                R"("legacy:Dim":{"filterStrength":0.3,"brightness":0.1},)"
                R"("legacy:Bright":{"filterStrength":0.3,"brightness":1.2},)"
                R"("legacy:Word":{"filterStrength":0.3,"brightness":0.9,"paletteEnabled":"tak"}})");
    struct Case {
        std::optional<QString> key;
        SceneVisualSettings expected;
    };
    const SceneVisualSettings profile{0.4, 0.7, false};
    // An entry is taken whole or not at all. Dim has a usable strength of 0.3, but its brightness
    // of 0.1 is out of range, so 0.4 and 0.7 from the profile apply. Word fails only because its
    // switch is text. A has no switch and gets true, not the profile's false.
    const Case cases[] = {{"legacy:A", {0.3, 0.9, true}},  {"legacy:Dim", profile}, {"legacy:Bright", profile},
                          {"legacy:Word", profile},        {"legacy:None", profile}, {std::nullopt, profile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.value_or("none").toStdString());
        const std::size_t sentBefore = sentStrengths().size();
        await([&](auto done) { engine->activateSceneVisual(c.key, done); });
        EXPECT_EQ(inForce(*engine), c.expected);
        EXPECT_EQ(engine->activeVisualSceneKey(), c.key);
        // Each activation sends one strength even when the value stays the same, as from Dim to
        // Bright, both 0.4.
        ASSERT_EQ(sentStrengths().size(), sentBefore + 1);
        EXPECT_EQ(sentStrengths().back(), c.expected.filterStrength);
    }
}

TEST_F(PictureSettingsTest, TheLatestActivationWinsAndOnlyItsStrengthIsSent) {
    writeScenes(R"({"legacy:A":{"filterStrength":0.1,"brightness":0.3},"legacy:B":{"filterStrength":0.9,"brightness":0.8}})");
    int finished = 0;
    // The second activation starts before the first has its entry. Both callbacks must run, but
    // the values of A are dropped and 0.1 is never sent.
    engine->activateSceneVisual("legacy:A", [&] { ++finished; });
    engine->activateSceneVisual("legacy:B", [&] { ++finished; });
    ASSERT_TRUE(pumpEventsUntil([&] { return finished == 2; }));
    EXPECT_EQ(inForce(*engine), (SceneVisualSettings{0.9, 0.8, true}));
    EXPECT_EQ(sentStrengths(), std::vector<double>{0.9});

    // No key applies at once, so the keyed load that started first finishes last.
    finished = 0;
    engine->activateSceneVisual("legacy:A", [&] { ++finished; });
    engine->activateSceneVisual(std::nullopt, [&] { ++finished; });
    ASSERT_TRUE(pumpEventsUntil([&] { return finished == 2; }));
    EXPECT_EQ(inForce(*engine), (SceneVisualSettings{0.5, 0.65, true}));  // the default profile values
    EXPECT_EQ(sentStrengths(), (std::vector<double>{0.9, 0.5}));
    // The count rises with each activation, overtaken ones included: two pairs make 4.
    EXPECT_EQ(engine->visualGeneration(), 4u);
}

TEST_F(PictureSettingsTest, SlidersClampAndNeitherSendNorSave) {
    writeProfile();
    loadProfile();
    const std::string profileBefore = *readWholeFile(profilePath());
    const std::size_t sentBefore = sentStrengths().size();
    int notified = 0;
    QObject::connect(engine.get(), &CameraCalibration::changed, [&] { ++notified; });
    // 0.05 is raised to the lower limit 0.2, and 1.4 below is cut to 1.
    engine->setSceneBrightness(0.05);
    engine->setFilterStrength(1.4);
    EXPECT_EQ(engine->sceneBrightness(), 0.2);
    EXPECT_EQ(engine->filterStrength(), 1.0);
    // Not a number leaves the value as it was and notifies nobody, hence two notifications for
    // three calls.
    engine->setSceneBrightness(std::nan(""));
    EXPECT_EQ(engine->sceneBrightness(), 0.2);
    EXPECT_EQ(notified, 2);
    // Gives anything queued by the setters a chance to run before the checks that nothing was
    // sent.
    drainEvents();
    EXPECT_EQ(sentStrengths().size(), sentBefore);
    EXPECT_EQ(*readWholeFile(profilePath()), profileBefore);
    EXPECT_FALSE(std::filesystem::exists(scenesPath()));
}

TEST_F(PictureSettingsTest, SavingIntoTheProfileKeepsOtherKeysAndDropsStationTuning) {
    // One key that a save must remove and one unknown key that it must carry over.
    writeProfile({{"stationTuning", {{"exposure", 120}}}, {"note", "keep"}});
    loadProfile();
    engine->setSceneBrightness(0.9);
    engine->setFilterStrength(0.25);
    // Only the switch is saved explicitly here, yet the write takes the two slider values along.
    await([&](auto done) { engine->setNeutralProjection(true, done); });

    const Json saved = Json::parse(*readWholeFile(profilePath()));
    EXPECT_FALSE(saved.contains("stationTuning"));
    EXPECT_EQ(saved["note"], "keep");
    EXPECT_EQ(saved["sceneBrightness"], 0.9);
    EXPECT_EQ(saved["filterStrength"], 0.25);
    EXPECT_EQ(saved["neutralProjection"], true);
    EXPECT_EQ(saved["mapping"]["h"].size(), 9u);
    // The engine's copy and the file must agree after a save, and the file holds the compact form
    // byte for byte.
    EXPECT_EQ(*readWholeFile(profilePath()), compactJson(saved));
    EXPECT_EQ(engine->storedProfile(), saved);
    EXPECT_EQ(engine->profileBrightness(), 0.9);
    EXPECT_EQ(engine->profileFilterStrength(), 0.25);
    EXPECT_TRUE(engine->profileNeutralProjection());
    EXPECT_FALSE(std::filesystem::exists(profilePath().string() + ".brightness.tmp"));
}

TEST_F(PictureSettingsTest, WithoutAStoredProfileNothingIsSavedOrShown) {
    const QString status = engine->statusText();
    engine->setSceneBrightness(0.3);
    // The callback must run even though there is nothing to save into, or await would fail.
    await([&](auto done) { engine->saveSceneBrightness(done); });
    drainEvents();
    EXPECT_FALSE(std::filesystem::exists(profilePath()));
    EXPECT_EQ(engine->statusText(), status);
}

TEST_F(PictureSettingsTest, AProfileSaveGivesWayToACalibrationThatStartedAndEndedMeanwhile) {
    writeProfile({{"note", "before"}});
    loadProfile();
    const std::string profileBefore = *readWholeFile(profilePath());
    const Json storedBefore = *engine->storedProfile();
    engine->setViewport(QSizeF(1280, 720), 1);

    // Must be in the queue before the save, so that the save's file work waits behind it while the
    // calibration starts and ends.
    FileQueueGate gate;
    bool saved = false;
    engine->setSceneBrightness(0.3);
    engine->saveSceneBrightness([&] { saved = true; });
    engine->calibrate();
    engine->cancel();
    ASSERT_FALSE(engine->calibrating());  // the flag alone would miss this calibration
    gate.release();
    ASSERT_TRUE(pumpEventsUntil([&] { return saved; }));
    // The save was asked for first but finished after the calibration began, so it must leave both
    // the file and the engine's copy alone. Giving way is not a failure, so no error is shown
    // either.
    EXPECT_EQ(*readWholeFile(profilePath()), profileBefore);
    EXPECT_EQ(engine->storedProfile(), storedBefore);
    EXPECT_FALSE(engine->statusText().startsWith("Nie udało się zapisać"));
}

TEST_F(PictureSettingsTest, WithAnActiveSceneSavesGoToItsEntry) {
    writeProfile();
    loadProfile();
    const std::string profileBefore = *readWholeFile(profilePath());
    // There is no entry for this key, so the profile's values come into force, but the key stays
    // active and decides where later saves go.
    await([&](auto done) { engine->activateSceneVisual("legacy:A", done); });
    engine->setFilterStrength(0.8);
    engine->setSceneBrightness(0.6);
    // Sends the strength and also stores the scene entry, with the brightness set just before.
    await([&](auto done) { engine->applyFilterStrength(done); });
    EXPECT_EQ(sentStrengths().back(), 0.8);

    std::optional<SceneVisualSettings> entry;
    bool loaded = false;
    engine->visualSettingsStore().load("legacy:A", [&](auto settings) {
        entry = settings;
        loaded = true;
    });
    ASSERT_TRUE(pumpEventsUntil([&] { return loaded; }));
    // The switch was never touched: false came from the profile when the scene was activated.
    EXPECT_EQ(entry, (SceneVisualSettings{0.8, 0.6, false}));
    EXPECT_EQ(*readWholeFile(profilePath()), profileBefore);

    std::optional<WriteOutcome> written;
    // Stores the values in force under another key without making that scene active.
    engine->saveVisualSettingsForScene("legacy:Copy", [&](WriteOutcome w) { written = w; });
    ASSERT_TRUE(pumpEventsUntil([&] { return written.has_value(); }));
    EXPECT_TRUE(written->ok);
    EXPECT_EQ(SceneVisualSettings::fromJson(Json::parse(*readWholeFile(scenesPath()))["legacy:Copy"]),
              (SceneVisualSettings{0.8, 0.6, false}));
}

TEST_F(PictureSettingsTest, TheSwitchIgnoresItsOwnValueAndCalibrations) {
    writeProfile();
    loadProfile();
    const std::string profileBefore = *readWholeFile(profilePath());
    // Asking for the present value completes at once in effect: the callback runs, but the profile
    // is not written.
    await([&](auto done) { engine->setNeutralProjection(false, done); });  // already off
    engine->setViewport(QSizeF(1280, 720), 1);
    engine->calibrate();
    ASSERT_TRUE(engine->calibrating());
    // During a calibration the request is dropped, yet its callback still runs, so a caller is not
    // left waiting.
    await([&](auto done) { engine->setNeutralProjection(true, done); });
    EXPECT_FALSE(engine->neutralProjection());
    drainEvents();
    EXPECT_EQ(*readWholeFile(profilePath()), profileBefore);
}

TEST_F(PictureSettingsTest, FailuresAreWordedInTheStatusLine) {
    host.answer("setLaserFilterStrength", MethodResponse{MethodError{"argument", "zła moc", {}}});
    await([&](auto done) { engine->applyFilterStrength(done); });
    EXPECT_EQ(engine->statusText(), "Nie udało się ustawić mocy filtra kamery.");

    // A host without the method is not a failure.
    host.answer("setLaserFilterStrength", MethodResponse{NotImplemented{}});
    const QString before = "Ustaw kamerę";
    // Puts a known text in the status line, so that an unchanged line can be told from a rewritten
    // one.
    engine->invalidate(before);
    await([&](auto done) { engine->applyFilterStrength(done); });
    EXPECT_EQ(engine->statusText(), before);

    // The scene file cannot be written where a file stands in for its folder.
    std::ofstream(hiddenFolder()) << "not a folder";
    // With a scene active the save below goes to the scene file. Without one it would be aimed at
    // the profile, and none is loaded.
    await([&](auto done) { engine->activateSceneVisual("legacy:A", done); });
    await([&](auto done) { engine->saveSceneBrightness(done); });
    EXPECT_EQ(engine->statusText(), "Nie udało się zapisać ustawień sceny.");
    std::filesystem::remove(hiddenFolder());
}

}  // namespace
}  // namespace tarvona::testing
