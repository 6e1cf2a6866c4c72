/*
 * Opens the zone editor on a picture and a rules file that the test itself puts into the current
 * folder. Each test writes these files first and then passes them by relative name, so the program
 * has to resolve names against the caller's folder. Good setups must exit 0 at the asked size; a
 * missing picture, bad rules or a row out of range must exit 1 with a telling message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

// Three zones of a silhouette, one a polygon, in the caller's folder under a
// relative name; the picture beside it, also by a relative name.
void writeFixture() {
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the program starts.
    std::ofstream("zone-rules.json") << R"({"zones": [
        {"name": "Głowa A", "shape": "ellipse", "role": "score", "points": 5, "bounds": [0.40, 0.06, 0.60, 0.24]},
        {"name": "Dłonie", "shape": "polygon", "role": "noShoot", "points": -10, "bounds": [0.43, 0.35, 0.57, 0.42],
         "vertices": [[0.43, 0.35], [0.57, 0.35], [0.55, 0.42], [0.45, 0.42]]},
        {"name": "Tułów C", "shape": "rectangle", "role": "score", "points": 3, "bounds": [0.26, 0.26, 0.74, 0.80]}],
        "outsidePoints": null, "onHit": "hide", "hitsToHide": 2})";
    // TARVONA_SOURCE_DIR must be set in the test's environment, because a path cannot be built
    // from a null pointer.
    const std::filesystem::path picture =
        std::filesystem::path(std::getenv("TARVONA_SOURCE_DIR")) / "assets/images/targets/human-threat.png";
    // Overwriting is needed because each test calls this again, possibly in the same folder, and
    // the copy would otherwise throw on the existing file.
    std::filesystem::copy_file(picture, "threat.png", std::filesystem::copy_options::overwrite_existing);
}

struct ZoneEditorCase {
    const char* size;
    const char* language;
    QSize expected;
};

class ZoneEditorView : public ::testing::TestWithParam<ZoneEditorCase> {};

TEST_P(ZoneEditorView, ShowsThePictureOfTheCallersFolderWithItsZonesAndTheSecondZoneSelected) {
    writeFixture();
    // Rows count from 0, so 1 selects the second zone, the polygon. The checks below do not look
    // at the selection itself.
    const auto run = runScreenshot({"--dialog", "zone-editor", "--picture", "threat.png", "--rules", "zone-rules.json",
                                    "--select", "1", "--size", GetParam().size, "--language", GetParam().language});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.picture.size(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZoneEditorView,
                         ::testing::Values(ZoneEditorCase{"1280x720", "pl", {1280, 720}},
                                           ZoneEditorCase{"1920x1080", "en", {1920, 1080}}));

TEST(ZoneEditorViewErrors, ARefusedSetupExitsWithOne) {
    writeFixture();
    std::ofstream("bad-rules.json") << R"({"zones": [{"name": "", "shape": "ellipse"}]})";
    // With three zones the valid rows are 0 to 2, so 3 is the first one refused. The expected
    // Polish text is cut before its first non-ASCII letter.
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--dialog", "zone-editor"}, "needs --picture"},
        {{"--dialog", "zone-editor", "--picture", "threat.png", "--rules", "bad-rules.json"}, "Nieprawid"},
        {{"--dialog", "zone-editor", "--picture", "threat.png", "--rules", "zone-rules.json", "--select", "3"},
         "not a row"},
    };
    for (const auto& c : cases) {
        const auto run = runScreenshot(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.error;
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.error))) << run.errors.toStdString();
    }
}

}  // namespace
}  // namespace tarvona
