#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

// The arena's beam runs across the picture at 57–59 % of its height; nothing of
// the chrome covers its middle.
bool beamLit(const QImage& picture) {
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

TEST(SceneViews, TheClayRangeIsLoadedShotAtAndWrittenInBothLanguages) {
    for (const char* language : {"pl", "en"}) {
        SCOPED_TRACE(language);
        const auto run = runScreenshot({"--size", "1920x1080", "--language", language, "--scene",
                                        "clay_range_sessions", "--shots", "2", "--seconds", "6"});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(run.picture.size(), QSize(1920, 1080));
    }
}

TEST(SceneViews, TheClayRangeFailsWithItsPagesTextWhenItsSettingsCannotBeRead) {
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("Documents/TarvonaSystem"));
    QFile settings(home.filePath("Documents/TarvonaSystem/clay_range_settings.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(R"({"mode": "clays", "count": -4})");
    settings.close();
    const auto run = runScreenshot({"--home", home.path(), "--scene", "clay_range_sessions"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.picture.isNull());
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Nie udało się wczytać sceny lub ustawień.")))
        << run.errors.toStdString();
}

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
