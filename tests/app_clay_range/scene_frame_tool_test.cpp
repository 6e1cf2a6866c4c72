/*
 * Runs the built scene tool with different command lines and judges it from outside, by its exit
 * code, its error text and the PNG it writes. The drawing tests load that PNG back with QImage and
 * count pixels, so they tolerate small changes in the artwork but catch an empty or wrongly sized
 * frame. The last test covers the failures and tells a refused command line from a failed write.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::runBuiltTool;
using testing::ToolRun;

ToolRun runTool(const std::vector<std::string>& arguments) { return runBuiltTool("tvs-scene-frame", arguments); }

// Pixels of the clays' orange.
int orangePixels(const QImage& image) {
    // The bounds are strict and each channel is tested: (230, 120, 40) counts, while white fails
    // because its green of 255 is not below 190. An image that failed to load has no rows and
    // gives 0.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) > 80 && qGreen(p) < 190 && qBlue(p) < 90) ++count;
        }
    }
    return count;
}

TEST(SceneFrameTool, DrawsTheClayScenesAtTheAskedSize) {
    for (const std::string scene : {"clay", "sporting"}) {
        const std::string out = (std::filesystem::current_path() / (scene + "-frame.png")).string();
        const ToolRun run = runTool({"--scene", scene, "--size", "480x270", "--demo", "--seconds", "3", out});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage frame(QString::fromStdString(out));
        EXPECT_EQ(frame.size(), QSize(480, 270)) << scene;
        EXPECT_GT(orangePixels(frame), 20) << scene;
    }
}

TEST(SceneFrameTool, DrawsThePhotoRangeScenesAndTheQualificationBoardInEitherMode) {
    for (const std::string scene : {"precision", "dynamic", "qit99"}) {
        for (const bool fixed : {false, true}) {
            // The mode is part of the name, as in precision-static-frame.png, so the two runs of a
            // scene don't overwrite each other's picture.
            const std::string out =
                (std::filesystem::current_path() / (scene + (fixed ? "-static" : "") + "-frame.png")).string();
            std::vector<std::string> arguments{"--scene", scene, "--size", "640x360", "--demo", "--seconds", "4", out};
            // The flag goes in at the front, which leaves the output path as the last argument.
            if (fixed) arguments.insert(arguments.begin(), "--static");
            const ToolRun run = runTool(arguments);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const QImage frame(QString::fromStdString(out));
            EXPECT_EQ(frame.size(), QSize(640, 360)) << scene;
            // The targets stand out from the backdrop's corner.
            int drawn = 0;
            for (int y = 0; y < frame.height(); ++y) {
                for (int x = 0; x < frame.width(); ++x) drawn += frame.pixel(x, y) != frame.pixel(0, 0) ? 1 : 0;
            }
            EXPECT_GT(drawn, 2000) << scene;
        }
    }
}

TEST(SceneFrameTool, RefusesBadArgumentsAndReportsAnUnwritableFile) {
    // Each row has one defect, such as a size without its height, a zero width, a negative time or
    // no time at all.
    const std::vector<std::vector<std::string>> bad{
        {"--scene", "clay", "--size", "1920", "--seconds", "1", "out.png"},
        {"--scene", "clay", "--size", "0x720", "--seconds", "1", "out.png"},
        {"--scene", "moon", "--size", "320x200", "--seconds", "1", "out.png"},
        {"--scene", "clay", "--size", "320x200", "--seconds", "-1", "out.png"},
        {"--scene", "clay", "--size", "320x200", "out.png"},
        {"--scene", "clay", "--size", "320x200", "--seconds", "1", "--fast", "out.png"},
        {"--scene", "clay", "--size", "320x200", "--seconds", "1", "--language", "de", "out.png"},
    };
    for (const auto& arguments : bad) {
        const ToolRun run = runTool(arguments);
        // Element 3 is the size in every row, so it is only a rough label: several rows share
        // 320x200.
        EXPECT_EQ(run.exitCode, 2) << arguments[3];
        EXPECT_TRUE(run.err.starts_with("tvs-scene-frame: ")) << run.err;
    }
    // A file where the folder should be.
    std::ofstream(std::filesystem::current_path() / "not-a-folder") << "x";
    const std::string out = (std::filesystem::current_path() / "not-a-folder" / "frame.png").string();
    // Code 1 instead of 2 means the arguments were accepted, zero seconds included, and the write
    // itself failed.
    EXPECT_EQ(runTool({"--scene", "clay", "--size", "64x64", "--seconds", "0", out}).exitCode, 1);
}

}  // namespace
}  // namespace tarvona
