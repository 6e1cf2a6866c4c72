/*
 * Plays scenes in tvs-screenshot for a few seconds with simulated shots and checks what comes out.
 * The steel arena is judged by a bright beam in the picture, the sport scenes by exit code and
 * size, and the drills and challenges by a line in the file of shown texts. The last test covers
 * the refusal of an unknown scene key.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

// The arena's beam runs across the picture at 57–59 % of its height; nothing of
// the chrome covers its middle.
bool beamLit(const QImage& picture) {
    // 0.574 falls inside the beam's band: at a height of 720 the band covers about rows 410 to 425
    // and the sample is row 413. A change of the arena's camera or layout moves the band and needs
    // a new factor.
    const QRgb beam = picture.pixel(picture.width() / 2, int(picture.height() * 0.574));
    return qGray(beam) > 60;
}

TEST(SceneViews, TheSteelArenaIsShotAtAndWrittenAtTheAskedSize) {
    const auto run = runScreenshot({"--size", "1280x720", "--scene", "steel_arena_sessions", "--shots", "3",
                                    "--seconds", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.picture.size(), QSize(1280, 720));
    EXPECT_TRUE(beamLit(run.picture));
}

// Each sport scene loads on its page, takes its two shots and is written at the asked size.
class SportSceneViews : public ::testing::TestWithParam<const char*> {};

TEST_P(SportSceneViews, AreShotAtAndWrittenAtTheAskedSize) {
    const auto run = runScreenshot({"--size", "1280x720", "--scene", GetParam(), "--shots", "2", "--seconds", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.picture.size(), QSize(1280, 720));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SportSceneViews,
                         ::testing::Values("sport_texas_sessions", "sport_pendulum_sessions", "sport_sporting_sessions",
                                           "sport_mechanical_sessions", "sport_duel_sessions"));

// Each drill and challenge loads on its page, takes its shot and shows its panel's
// line in English (after one shot and three seconds).
struct DrillOrChallengeView {
    // The panel line may be just the start of the shown text: "ACTIVE TARGET " and "ROUND 1/5 •
    // HIT: " stop where the changing part begins.
    const char* key;
    const char* panelLine;
};

class DrillAndChallengeViews : public ::testing::TestWithParam<DrillOrChallengeView> {};

TEST_P(DrillAndChallengeViews, OpenWithTheirPanelsInEnglish) {
    // This folder holds the text file and must outlive the reading below; the picture goes to a
    // separate folder that runScreenshot makes.
    QTemporaryDir folder;
    const QString texts = folder.filePath("shown.txt");
    const auto run = runScreenshot({"--size", "1280x720", "--language", "en", "--scene", GetParam().key, "--shots",
                                    "1", "--seconds", "3", "--shown-texts", texts});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.picture.size(), QSize(1280, 720));
    QFile shown(texts);
    // Reading a file that is not open gives no bytes, so a missing file is caught here and not as
    // a missing panel line.
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(shown.readAll());
    // The tab before the line ties the match to the start of a tab-separated field, so the same
    // words in the middle of a longer text do not count. What follows the line is left open.
    EXPECT_TRUE(lines.contains(QStringLiteral("\t") + QString::fromUtf8(GetParam().panelLine))) << lines.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrillAndChallengeViews,
                         ::testing::Values(DrillOrChallengeView{"drill_biathlon_sessions", "ROUND 1/5 • 4 SHOTS LEFT"},
                                           DrillOrChallengeView{"drill_tunnel_sessions", "ROUND 1/5 • TARGET RETURN"},
                                           DrillOrChallengeView{"drill_command_sessions", "ROUND 1/5 • HIT: "},
                                           DrillOrChallengeView{"challenge_field_sessions", "STATION 1/3 • STEEL"},
                                           DrillOrChallengeView{"challenge_cascade_sessions", "ACTIVE TARGET "},
                                           DrillOrChallengeView{"challenge_memory_sessions",
                                                                "WATCH • REMEMBER THE ORDER"}));

// The refusal must name the bad key, print the usage and list known scenes, for which
// steel_arena_sessions stands as a sample. The null picture shows that no PNG was written.
TEST(SceneViews, AnUnknownSceneKeyExitsTwoWithTheUsage) {
    const auto run = runScreenshot({"--scene", "no_such_sessions"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.picture.isNull());
    EXPECT_TRUE(run.errors.contains("unknown scene name \"no_such_sessions\"")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("usage: tvs-screenshot")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("steel_arena_sessions")) << run.errors.toStdString();
}

}  // namespace
}  // namespace tarvona
