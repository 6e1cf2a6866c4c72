/*
 * Checks how a saved profile is loaded, and what happens when it is absent or malformed. Each test
 * puts a file, or nothing, in the profile's folder, starts load and pumps events until the
 * callback reports the end, because the load finishes asynchronously. A valid profile supplies the
 * picture settings and is offered for a re-check, but its mapping is not put in force. A rejected
 * one leaves the defaults and the host untouched.
 */
#include <gtest/gtest.h>

#include "tests/app_calibration/calibration_fixture.h"

namespace tarvona {
namespace {

using testing::CalibrationFixture;
using testing::drainEvents;
using testing::pumpEventsUntil;

using CalibrationProfileLoad = CalibrationFixture;

const char* validMapping = R"({"h":[1.5,0,-0.2,0,1.4,-0.1,0,0,1],"radial":0.01,"aspect":1.7777777777777777})";

// Takes the members without a trailing comma and appends the mapping, so an empty string gives a
// profile with a mapping alone, which is still valid. A failed ASSERT leaves this helper but not
// the calling test.
void writeProfile(const std::string& members) {
    const std::string text = "{" + members + (members.empty() ? "" : ",") + "\"mapping\":" + validMapping + "}";
    ASSERT_TRUE(writeFileAtomically(CameraCalibration::profileFile(), text));
}

// Loads and waits for the load to finish.
void loadProfile(CameraCalibration& engine) {
    bool done = false;
    engine.load([&] { done = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
}

TEST_F(CalibrationProfileLoad, AValidProfileIsOfferedButNotPutInForce) {
    writeProfile(R"("sceneBrightness":0.8,"filterStrength":0.3,"neutralProjection":false,"version":2)");
    int neutralChanges = 0;
    QObject::connect(engine.get(), &CameraCalibration::neutralProjectionChanged, [&] { ++neutralChanges; });
    loadProfile(*engine);
    EXPECT_FALSE(engine->mapping().has_value());
    EXPECT_FALSE(engine->invalidated());
    ASSERT_TRUE(engine->storedProfile().has_value());
    EXPECT_EQ((*engine->storedProfile())["version"], 2);
    EXPECT_EQ(engine->statusText().toStdString(), "Zapisany profil — sprawdź go po ustawieniu kamery.");
    EXPECT_EQ(engine->sceneBrightness(), 0.8);
    EXPECT_EQ(engine->profileBrightness(), 0.8);
    EXPECT_EQ(engine->filterStrength(), 0.3);
    EXPECT_EQ(engine->profileFilterStrength(), 0.3);
    EXPECT_FALSE(engine->neutralProjection());
    EXPECT_FALSE(engine->profileNeutralProjection());
    // The setting starts as true, so the false in the file is one change.
    EXPECT_EQ(neutralChanges, 1);
    const auto sent = host.callsOf("setLaserFilterStrength");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].arguments, ChannelValue::map({{"strength", 0.3}}));
    EXPECT_TRUE(host.callsOf("setScreenMapping").empty());
}

TEST_F(CalibrationProfileLoad, LoadsOnlyOnce) {
    writeProfile("");
    int finished = 0;
    engine->load([&] { ++finished; });
    engine->load([&] { ++finished; });
    // The second call joins the load already under way; both callbacks run when it ends.
    EXPECT_EQ(engine->profileLoad(), CameraCalibration::ProfileLoad::pending);
    ASSERT_TRUE(pumpEventsUntil([&] { return finished == 2; }));
    engine->load([&] { ++finished; });
    // Once the load is over, the callback runs inside the call itself, without any events being
    // pumped.
    EXPECT_EQ(finished, 3);
    drainEvents();
    EXPECT_EQ(host.callsOf("setLaserFilterStrength").size(), 1u);
}

TEST_F(CalibrationProfileLoad, PictureValuesAreClampedOrKeptAtTheirDefaults) {
    struct Case {
        std::string members;
        double brightness;
        double strength;
    };
    // Numbers outside 0 to 1 go to the nearer end (5 becomes 1.0, -2 becomes 0.0), while text
    // leaves the default and does not reject the profile.
    const Case cases[] = {
        {R"("sceneBrightness":5,"filterStrength":-2)", 1.0, 0.0},
        {R"("sceneBrightness":"x","filterStrength":"y")", 0.65, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        writeProfile(c.members);
        // An engine loads its profile once, so each case needs a new one.
        CameraCalibration fresh(PlatformCameraChannel::instance(), scheduler);
        loadProfile(fresh);
        EXPECT_TRUE(fresh.storedProfile().has_value());
        EXPECT_EQ(fresh.sceneBrightness(), c.brightness);
        EXPECT_EQ(fresh.filterStrength(), c.strength);
    }
}

TEST_F(CalibrationProfileLoad, ABadProfileIsIgnoredSilentlyAndKeptAsideWhenANewOneIsWritten) {
    // The number 1 in place of a boolean rejects the whole profile: even the valid brightness 0.9
    // is not taken over.
    const std::string bad = R"({"neutralProjection":1,"sceneBrightness":0.9,"mapping":)" + std::string(validMapping) + "}";
    ASSERT_TRUE(writeFileAtomically(profilePath(), bad));
    loadProfile(*engine);
    EXPECT_FALSE(engine->storedProfile().has_value());
    EXPECT_EQ(engine->sceneBrightness(), 0.65);
    EXPECT_EQ(engine->filterStrength(), 0.5);
    EXPECT_EQ(engine->statusText().toStdString(), "Ustaw kamerę tak, aby widziała cały obraz aplikacji.");
    EXPECT_EQ(notifications, 0);
    drainEvents();
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(profileText(), bad);

    // Loading left the bad file where it was; writing the new profile is what moves it to another
    // name with its content intact.
    calibrateSuccessfully();
    const auto entries = folderEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "calibration_v2.json");
    // A match at position 0 means the name starts with this prefix; the rest of the name is left
    // open.
    EXPECT_EQ(entries[1].rfind("calibration_v2.json.unreadable-", 0), 0u) << entries[1];
    EXPECT_EQ(readWholeFile(profileFolder() / entries[1]), bad);
}

TEST_F(CalibrationProfileLoad, NoProfileChangesNothing) {
    loadProfile(*engine);
    EXPECT_EQ(engine->profileLoad(), CameraCalibration::ProfileLoad::finished);
    EXPECT_FALSE(engine->storedProfile().has_value());
    EXPECT_EQ(notifications, 0);
    drainEvents();
    EXPECT_TRUE(host.calls().empty());
}

TEST(CalibrationProfileWithoutHost, TheLoadStillCompletes) {
    // Start from an empty folder whatever an earlier test left there.
    drainFileTasks();
    std::filesystem::remove_all(std::filesystem::path(CameraCalibration::profileFile()).parent_path());
    writeProfile("");
    ManualScheduler scheduler;
    // No fake host exists here, so the load must complete with nobody to receive the filter
    // strength.
    CameraCalibration engine(PlatformCameraChannel::instance(), scheduler);
    loadProfile(engine);
    EXPECT_TRUE(engine.storedProfile().has_value());
    EXPECT_EQ(engine.statusText().toStdString(), "Zapisany profil — sprawdź go po ustawieniu kamery.");
    std::filesystem::remove_all(std::filesystem::path(CameraCalibration::profileFile()).parent_path());
}

}  // namespace
}  // namespace tarvona
