/*
 * Opens the game settings dialogs through tvs-screenshot and checks the exit code and the size of
 * the picture. The table pairs a dialog with a game kind, a size and a language, and a separate
 * test passes a kind that does not exist.
 */
#include <gtest/gtest.h>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

struct GameSettingsCase {
    const char* dialog;
    const char* kind;  // nullptr: the dialog's first kind
    const char* size;
    const char* language;
    QSize expected;
};

class GameSettingsViews : public ::testing::TestWithParam<GameSettingsCase> {};

TEST_P(GameSettingsViews, RenderOverTheHomeAtTheAskedSize) {
    const GameSettingsCase& c = GetParam();
    QStringList arguments{"--dialog", c.dialog, "--size", c.size, "--language", c.language};
    // A null kind leaves the option out instead of passing an empty value: the first city-settings
    // case sends no --game-kind, the second sends "--game-kind time".
    if (c.kind) arguments << "--game-kind" << c.kind;
    const auto run = runScreenshot(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.picture.size(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, GameSettingsViews,
    ::testing::Values(GameSettingsCase{"drill-settings", "command", "1280x720", "en", {1280, 720}},
                      GameSettingsCase{"challenge-settings", "field", "1920x1080", "pl", {1920, 1080}},
                      GameSettingsCase{"clay-settings", "sporting", "1280x720", "pl", {1280, 720}},
                      GameSettingsCase{"sport-settings", "mechanical", "1920x1080", "en", {1920, 1080}},
                      GameSettingsCase{"patrol-settings", "range", "1280x720", "en", {1280, 720}},
                      GameSettingsCase{"city-settings", nullptr, "1920x1080", "pl", {1920, 1080}},
                      GameSettingsCase{"city-settings", "time", "1280x720", "en", {1280, 720}}));

// The expected code is 1, a failed render, not the 2 that an unknown view or scene name gives.
// EXPECT lets the loop go on, so one run reports each dialog that wrongly accepts the kind.
TEST(GameSettingsViewOptions, AnUnknownKindFailsTheRender) {
    for (const char* dialog : {"drill-settings", "sport-settings", "clay-settings", "patrol-settings", "city-settings"}) {
        const auto run = runScreenshot({"--dialog", dialog, "--game-kind", "nonsense"});
        EXPECT_EQ(run.exitCode, 1) << dialog;
    }
}

}  // namespace
}  // namespace tarvona
