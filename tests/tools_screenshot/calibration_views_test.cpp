/*
 * Renders calibration views with tvs-screenshot and checks the exit code and the picture's size,
 * then has tvs-board-read look for the markers in a rendered calibration board. The table of views
 * goes through runScreenshot, which adds an output path in its own temporary folder and returns
 * the loaded picture. The board test starts both programs itself, because the second one needs the
 * PNG on disk and the tag that the first one prints.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

// The size stands twice, as text for the command line and as the QSize to compare with, so the two
// must be changed together.
struct ViewCase {
    const char* view;
    const char* size;
    const char* language;
    QSize expected;
};

class CalibrationViews : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CalibrationViews, RenderAtTheAskedSize) {
    const auto run = runScreenshot({"--view", GetParam().view, "--size", GetParam().size, "--language",
                                    GetParam().language});
    // Stops here on a failed run, so that the size of a null picture is not reported as a second
    // failure.
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.picture.size(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Views, CalibrationViews,
    ::testing::Values(ViewCase{"calibration-board", "1280x720", "en", {1280, 720}},
                      ViewCase{"hit-test-contrast", "1920x1080", "pl", {1920, 1080}},
                      ViewCase{"hit-test-contrast", "1280x720", "en", {1280, 720}},
                      ViewCase{"comparison-board", "1920x1080", "en", {1920, 1080}},
                      ViewCase{"detector-comparison", "1280x720", "pl", {1280, 720}},
                      ViewCase{"calibration-panel", "1920x1080", "pl", {1920, 1080}},
                      ViewCase{"calibration-panel", "1280x720", "en", {1280, 720}},
                      ViewCase{"manual-points", "1920x1080", "en", {1920, 1080}},
                      ViewCase{"manual-points", "1280x720", "pl", {1280, 720}},
                      ViewCase{"lighting-indicator", "1920x1080", "pl", {1920, 1080}},
                      ViewCase{"lighting-indicator", "1280x720", "en", {1280, 720}},
                      ViewCase{"camera-health", "1280x720", "pl", {1280, 720}},
                      ViewCase{"calibration-badge", "1280x720", "en", {1280, 720}},
                      ViewCase{"calibration-prompt", "1920x1080", "pl", {1920, 1080}},
                      ViewCase{"laser-tuning", "1920x1080", "pl", {1920, 1080}},
                      ViewCase{"laser-tuning", "1280x720", "en", {1280, 720}},
                      ViewCase{"laser-tuning-camera", "1280x720", "pl", {1280, 720}},
                      ViewCase{"laser-tuning-presets", "1920x1080", "en", {1920, 1080}}));

TEST(CalibrationBoardView, TheBoardReaderFindsAllNineMarkersOfTheRenderedBoard) {
    QTemporaryDir folder;
    // The folder is deleted when the test's scope ends, so both programs must finish inside it.
    const QString png = folder.filePath("board.png");
    QProcess screenshot;
    screenshot.start(QString::fromStdString((binaryFolder() / "tvs-screenshot").string()),
                     {"--view", "calibration-board", "--size", "1920x1080", png});
    ASSERT_TRUE(screenshot.waitForFinished(120000));
    ASSERT_EQ(screenshot.exitCode(), 0) << screenshot.readAllStandardError().toStdString();
    const QString tag = QString::fromUtf8(screenshot.readAllStandardOutput()).trimmed();
    // The tag goes on to the reader as printed, less the surrounding white space. Checking its
    // form here tells wrong output of the first program from a failure of the second.
    ASSERT_TRUE(tag.startsWith("TVS") && tag.endsWith("A")) << tag.toStdString();

    QProcess reader;
    reader.start(QString::fromStdString((binaryFolder() / "tvs-board-read").string()),
                 {"--image", png, "--tag", tag, "--count", "9"});
    ASSERT_TRUE(reader.waitForFinished(120000));
    // Reading empties the process's buffer, so the bytes are kept for both the failure message and
    // the JSON parse.
    const QByteArray output = reader.readAllStandardOutput();
    EXPECT_EQ(reader.exitCode(), 0) << output.toStdString() << reader.readAllStandardError().toStdString();
    // Output that is no JSON gives an empty object: "ok" then reads false and "points" has size 0,
    // so the checks below fail without a crash.
    const QJsonObject reply = QJsonDocument::fromJson(output).object();
    EXPECT_TRUE(reply["ok"].toBool());
    EXPECT_EQ(reply["points"].toArray().size(), 9);
}

}  // namespace
}  // namespace tarvona
