/*
 * Checks how background pictures are read, scaled to cover a box and painted, for built-in
 * pictures and for a user's files. Helpers make PNG bytes in memory, spoil them where a bad file
 * is needed and write them to a temporary folder. Views are painted into images, whose pixels are
 * then checked along with counts of scalings, decodes and filter passes. A user's file answers
 * later, so settled must come before its state is checked. Decode counts belong to a cache shared
 * by the process, so they are compared with an earlier reading.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <string>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/training_projection_palette.h"
#include "app/l10n/tr_text.h"
#include "app/stage/core/stage_background.h"
#include "app/main/stage_background_image.h"
#include "app/training/target_picture.h"
#include "app/training/target_picture_cache.h"
#include "tests/support/camera_watching.h"
#include "tests/app_l10n/language_fixture.h"
#include "tests/support/red_pixels.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

// The format is named because a buffer has no file extension to derive it from.
QByteArray pngOf(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The CRC-32 that PNG chunks carry: it starts with all ones, takes each byte lowest bit first and
// inverts the result.
std::uint32_t crc32(const char* data, int length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (int i = 0; i < length; ++i) {
        // The cast matters where char is signed: byte 0x89 would otherwise widen to 0xFFFFFF89 and
        // spoil the upper bits.
        crc ^= std::uint8_t(data[i]);
        // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial
        // is applied only when that bit is set.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four existing bytes, highest first: 6000 is 0x1770 and becomes 00 00 17 70. The array
// must already reach to at + 3.
void putBigEndian(QByteArray& bytes, int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
}

// A small PNG whose header claims another size, with a valid header checksum.
QByteArray pngClaiming(int width, int height) {
    QByteArray bytes = pngOf(QImage(8, 8, QImage::Format_RGB32));
    // After the 8 signature bytes come a 4-byte length and the chunk type at 12, so width lies at
    // 16 and height at 20.
    putBigEndian(bytes, 16, std::uint32_t(width));
    putBigEndian(bytes, 20, std::uint32_t(height));
    // The checksum covers the 4 type bytes and 13 data bytes from offset 12, 17 in all, and is
    // stored right after them at 29. It must be computed after both sizes are written.
    putBigEndian(bytes, 29, crc32(bytes.constData() + 12, 17));
    return bytes;
}

// Red grows from left to right and blue from top to bottom, so a pixel's colour tells where in the
// picture it came from.
QImage paintedGradient(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, qRgb(x * 255 / size.width(), 90, y * 255 / size.height()));
    }
    return picture;
}

// A short write counts as failure too. The file is closed when the function returns, before a view
// reads it.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

StageBackground userBackground(const QString& path) {
    StageBackground background;
    background.source = path.toStdString();
    return background;
}

// Paints the view at once, without it being on screen. The black fill gives any pixels the view
// leaves unpainted a defined colour.
QImage renderedView(QWidget& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    view.render(&image);
    return image;
}

// Waits until a user's picture has answered (the decode runs on a worker).
bool settled(const StageBackgroundImage& view) {
    // Either outcome ends the wait, so callers still have to check which one it was; false means
    // that neither came in time.
    return testing::pumpEventsUntil([&] { return view.showsPicture() || view.showsMissingFile(); });
}

TEST(StageBackgroundPictures, EveryCatalogueSourceIsAnOpaqueFullHdPictureWithoutRedAreas) {
    for (const StageBackground& background : builtInBackgrounds()) {
        SCOPED_TRACE(background.source);
        const QImage picture = readTargetPicture(background.source);
        ASSERT_FALSE(picture.isNull()) << "missing or unreadable asset";
        EXPECT_EQ(picture.size(), QSize(1920, 1080));
        bool opaque = true;
        for (int y = 0; y < picture.height(); ++y) {
            // Reads the row as 32-bit pixels, so it relies on the picture having such a format.
            const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            // Gathered into one flag, so a picture with transparency gives a single failure and
            // not one for each pixel.
            for (int x = 0; x < picture.width(); ++x) opaque = opaque && qAlpha(row[x]) == 255;
        }
        EXPECT_TRUE(opaque);
        EXPECT_LT(testing::strongRedShare(picture), 0.001);
    }
}

TEST(CoveredPictureRect, ScalesAPictureToCoverTheBoxAndCentresTheCrop) {
    const struct {
        QRectF box;
        QRectF covered;
    } cases[] = {
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}},          // same shape: nothing cropped
        {{0, 0, 960, 540}, {0, 0, 960, 540}},              // same shape, smaller
        {{0, 0, 1440, 1080}, {-240, 0, 1920, 1080}},       // 4:3: the sides cropped
        {{100, 50, 2520, 1080}, {100, -118.75, 2520, 1417.5}},// 21:9: top and bottom cropped
        {{0, 0, 0, 1080}, {}},                             // an empty box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.width());
        // The larger of the two side ratios is the scale. For 1440 × 1080 that is 1, leaving 480
        // pixels of width over, half on each side: x = -240. For 2520 × 1080 it is 1.3125, the
        // height becomes 1417.5 and y = 50 - 168.75 = -118.75.
        const QRectF covered = coveredPictureRect(QSizeF(1920, 1080), c.box);
        EXPECT_EQ(covered, c.covered);
        // An empty box has an empty result, for which containment means nothing.
        if (!c.box.isEmpty()) {
            EXPECT_TRUE(covered.contains(c.box));
        }
    }
    EXPECT_EQ(coveredPictureRect(QSizeF(), QRectF(0, 0, 10, 10)), QRectF());
}

class StageBackgroundFailures : public testing::LanguageFixture {
protected:
    QTemporaryDir folder;
};

TEST_F(StageBackgroundFailures, UnreadableSourcesShowTheMissingFileBoxInBothLanguages) {
    ASSERT_TRUE(folder.isValid());
    const QByteArray good = pngOf(paintedGradient(QSize(64, 36)));
    ASSERT_TRUE(writeFile(folder.filePath("huge.png"), pngClaiming(6000, 5000)));
    // The signature and header chunk take 33 bytes, so 40 bytes keep a readable size but break off
    // in the next chunk.
    ASSERT_TRUE(writeFile(folder.filePath("truncated.png"), good.left(40)));
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.png"));
    const QString sources[] = {folder.filePath("missing.png"), folder.filePath("folder.png"), folder.filePath("huge.png"),
                               folder.filePath("truncated.png")};
    for (const bool english : {false, true}) {
        if (english) useEnglish();
        for (const QString& source : sources) {
            SCOPED_TRACE(source.toStdString());
            StageBackgroundImage view(userBackground(source), child);
            view.resize(320, 180);
            ASSERT_TRUE(settled(view));
            EXPECT_TRUE(view.showsMissingFile());
            const auto* text = view.findChild<TrText*>();
            ASSERT_NE(text, nullptr);
            // The view itself is not shown, so isVisible would be false in any case; isVisibleTo
            // asks whether the text would appear along with the view.
            EXPECT_TRUE(text->isVisibleTo(&view));
            EXPECT_EQ(text->text(), english ? QStringLiteral("Background file missing") : QStringLiteral("Brak pliku tła"));
            const QImage shown = renderedView(view);
            EXPECT_LT(qGray(shown.pixel(5, 5)), 40) << "a dark fill";
        }
    }
}

TEST_F(StageBackgroundFailures, AMissingFileWrittenAfterwardsIsDrawnOnTheNextPaint) {
    const QString path = folder.filePath("later.png");
    StageBackgroundImage view(userBackground(path), child);
    view.resize(160, 90);
    ASSERT_TRUE(settled(view));
    ASSERT_TRUE(view.showsMissingFile());
    renderedView(view);
    EXPECT_TRUE(view.showsMissingFile()) << "an unchanged file is not read again";

    ASSERT_TRUE(writeFile(path, pngOf(paintedGradient(QSize(160, 90)))));
    // Nothing tells the view about the new file; painting is what makes it look again.
    renderedView(view);
    ASSERT_TRUE(settled(view));
    EXPECT_TRUE(view.showsPicture());
    const QImage shown = renderedView(view);
    // Row 85 of 90 has blue 85 * 255 / 90 = 240, well above the limit, while the missing file box
    // is dark.
    EXPECT_GT(qBlue(shown.pixel(80, 85)), 200) << "the picture's lower half is blue";
    EXPECT_FALSE(view.findChild<TrText*>()->isVisibleTo(&view));
}

TEST(StageBackgroundImageCache, ASecondDrawAtTheSameSizeDecodesAndScalesNothing) {
    TargetPictureCache::instance().clear();
    StageBackgroundImage view(builtInBackgrounds()[4]);
    // No wait is needed here: the built-in picture is there as soon as the view is constructed.
    ASSERT_TRUE(view.showsPicture());
    view.resize(640, 360);
    renderedView(view);
    const auto decodes = TargetPictureCache::instance().decodesStarted();
    EXPECT_EQ(view.scalings(), 1u);

    const QImage again = renderedView(view);
    EXPECT_EQ(TargetPictureCache::instance().decodesStarted(), decodes);
    EXPECT_EQ(view.scalings(), 1u);

    // A new size needs a new scaled copy, but only one for both paints, and it is made from the
    // picture already decoded.
    view.resize(480, 360);
    const QImage narrower = renderedView(view);
    renderedView(view);
    EXPECT_EQ(view.scalings(), 2u);
    EXPECT_EQ(TargetPictureCache::instance().decodesStarted(), decodes);
    // Covering a 4:3 box crops the sides: its middle column is the wide box's.
    EXPECT_EQ(narrower.pixel(240, 180), again.pixel(320, 180));
}

TEST(StageBackgroundImageCache, SeenThroughTheProjectionFilterTheScaledCopyIsFilteredOnce) {
    // The comparison needs a neutral projection, so a calibration left by another test stops this
    // one here.
    ASSERT_TRUE(CameraCalibration::instance().neutralProjection());
    const testing::CameraWatching camera;
    StageBackgroundImage plain(builtInBackgrounds()[4]);
    plain.resize(640, 360);
    // Painted outside the palette, this is the reference that shows whether the filter changed
    // anything.
    const QImage unfiltered = renderedView(plain);

    TrainingProjectionPalette palette(new StageBackgroundImage(builtInBackgrounds()[4]));
    palette.resize(640, 360);
    palette.child()->resize(640, 360);
    palette.show();
    const QImage filtered = renderedView(palette);
    const std::uint64_t passes = palette.filterPasses();
    EXPECT_EQ(passes, 1u);
    EXPECT_NE(filtered, unfiltered);
    // Repeated paints must give the same pixels while the pass count stays put, which shows that
    // the filtered copy is reused.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(renderedView(palette), filtered);
    EXPECT_EQ(palette.filterPasses(), passes);
}

TEST(StageBackgroundImageCache, AUserPictureCoversItsBoxCroppingTheOverflow) {
    QTemporaryDir folder;
    const QString path = folder.filePath("wide.png");
    // Left third dark, middle light, right third dark: a square box shows only the middle.
    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(qRgb(20, 20, 20));
    for (int y = 0; y < 100; ++y) {
        for (int x = 100; x < 200; ++x) picture.setPixel(x, y, qRgb(230, 230, 230));
    }
    ASSERT_TRUE(writeFile(path, pngOf(picture)));
    StageBackgroundImage view(userBackground(path));
    view.resize(100, 100);
    ASSERT_TRUE(settled(view));
    ASSERT_TRUE(view.showsPicture());
    const QImage shown = renderedView(view);
    // At scale 1 the box shows columns 100 to 199, so x = 2 and x = 97 fall on 102 and 197, both
    // light. A stretched picture would be dark at the left point, and one fitted inside the box
    // would leave the top point uncovered.
    for (const QPoint at : {QPoint(2, 50), QPoint(50, 2), QPoint(97, 97)}) EXPECT_GT(qGray(shown.pixel(at)), 200);
}

}  // namespace
}  // namespace tarvona
