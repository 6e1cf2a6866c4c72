#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "app/walk_sprites/core/walk_sheet_assets.h"
#include "engine/asset_path.h"

namespace tarvona {
namespace {

int runTool(const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromStdString((binaryFolder() / "tvs-backgrounds").string()), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(TvsBackgroundsTool, WritesTheSheetOfFourteenTiles) {
    QTemporaryDir folder;
    const QString out = folder.filePath("sheet.png");
    ASSERT_EQ(runTool({out}), 0);
    const QImage sheet(out);
    // Four columns of 480-wide tiles and four rows of 270-high tiles with captions.
    EXPECT_EQ(sheet.size(), QSize(24 + 4 * (480 + 24), 24 + 4 * (270 + 48 + 24)));
}

TEST(TvsBackgroundsTool, WritesTheSheetOfTheScenePicturesWithCutOutsOnACheckerboard) {
    QTemporaryDir folder;
    const QString out = folder.filePath("scenes.png");
    ASSERT_EQ(runTool({"--scenes", out}), 0);
    const QImage sheet(out);
    // Four rows of captioned tiles, the field course's panorama across a row of
    // its own (as tall as the sheet's width makes it), then the rest: the other
    // challenges, the forest walk's and the journeys' pictures and the parking opponent,
    // 30 tiles in eight rows.
    const int tileRow = 270 + 48 + 24;
    const int panoramaTop = 24 + 4 * tileRow;
    const int panoramaWidth = 4 * (480 + 24) - 24;
    const int panoramaHeight = 561;  // 1992 × 1080 / 3840, rounded up
    EXPECT_EQ(sheet.size(), QSize(24 + 4 * (480 + 24), panoramaTop + panoramaHeight + 48 + 24 + 8 * tileRow));
    // The launcher (the fifth tile) is narrower than its tile: the checkerboard shows beside it.
    const QPoint beside(24 + 4, 24 + tileRow + 4);
    const QRgb square = sheet.pixel(beside);
    EXPECT_TRUE(square == qRgb(0x9A, 0x9A, 0x9A) || square == qRgb(0x6A, 0x6A, 0x6A)) << std::hex << square;

    // The windows the scene shows of the panorama in 16:9 are outlined: the first
    // one's top edge at 0.1 of its height, the third one's left edge where the
    // last 1728 of its 3840 pixels begin.
    const double scale = double(panoramaWidth) / 3840;
    const QPoint firstTop(200, panoramaTop + int(0.1 * 1080 * scale) + 2);
    EXPECT_EQ(sheet.pixel(firstTop), qRgb(0xF4, 0xF0, 0xE4)) << std::hex << sheet.pixel(firstTop);
    const QPoint thirdLeft(24 + int((3840 - 1728) * scale) + 10, panoramaTop + 300);
    EXPECT_EQ(sheet.pixel(thirdLeft), qRgb(0x6C, 0xD8, 0xF0)) << std::hex << sheet.pixel(thirdLeft);
}

TEST(TvsBackgroundsTool, DrawsEveryWalkSheetFrameOnItsFeetLine) {
    QTemporaryDir folder;
    const QString out = folder.filePath("sheets.png");
    ASSERT_EQ(runTool({"--sheets", out}), 0);
    const QImage sheet(out);
    // Per sheet two rows of eight frames 300 high and a caption; a frame of a
    // single walker's sheet 150 wide, of a sheet of 384 × 512 slots 207 wide,
    // so that its figure stands as tall. The widest sets the page's width.
    const int sheets = int(walkSheetAssets.size());
    EXPECT_EQ(sheet.size(), QSize(24 + 8 * (207 + 24), 24 + sheets * (2 * 300 + 24 + 48 + 24)));
    // The first frame's layout box is 114 × 228 from y 60; its feet line runs
    // across the cell at 0.97 of that height.
    const QRgb feet = sheet.pixel(26, 60 + int(0.97 * 228));
    EXPECT_GT(qBlue(feet), 180) << std::hex << feet;
    EXPECT_LT(qRed(feet), 140) << std::hex << feet;
}

TEST(TvsBackgroundsTool, RefusesAMissingOrUnknownArgument) {
    EXPECT_EQ(runTool({}), 2);
    EXPECT_EQ(runTool({"--language", "x.png"}), 2);
    EXPECT_EQ(runTool({"--scenes"}), 2);
    EXPECT_EQ(runTool({"--scenes", "a.png", "b.png"}), 2);
    EXPECT_EQ(runTool({"--sheets"}), 2);
}

}  // namespace
}  // namespace tarvona
