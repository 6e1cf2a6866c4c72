/*
 * Checks how decoded pictures are shared, kept and handed to callers, and how a picture is laid
 * over a box. Each picture test uses a PNG path of its own in the working directory, starts a load
 * and pumps the event loop until the answer or the cached picture is there. Equal cacheKey values
 * show that two calls return the same decoded image and not merely equal pixels, and
 * decodesStarted tells whether a new decode was needed. KeptAssetPicture sits on top of the shared
 * cache and holds its picture even after that cache is cleared.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QObject>
#include <filesystem>

#include "app/training/kept_asset_picture.h"
#include "app/training/target_picture.h"
#include "app/training/target_picture_cache.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

// Loads source and waits for the answer.
QImage loaded(const std::string& source) {
    QImage answer;
    bool done = false;
    loadAssetPicture(source, [&](const QImage& picture) {
        answer = picture;
        done = true;
    });
    // The answer may come through the event loop, so events must be pumped here. If the wait
    // fails, the test records it and a null image is returned.
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return done; }));
    return answer;
}

// A file name of its own for every test run, since the cache lives as long as the process.
std::filesystem::path freshFile(const char* stem) {
    // The counter is shared by all stems and raised before use, so the first name ends in 1 and no
    // number comes twice within a process.
    static int serial = 0;
    return std::filesystem::current_path() / (stem + std::to_string(++serial) + ".png");
}

TEST(AssetPictureSlot, AMissingPictureIsNotKeptAndIsReadOnceItExists) {
    const std::filesystem::path file = freshFile("slot-picture-");
    const std::string source = file.string();
    EXPECT_TRUE(loaded(source).isNull());
    // A failed load must leave no entry behind; otherwise the file written below would not be
    // picked up by the later load.
    EXPECT_TRUE(loadedAssetPicture(source).isNull());

    QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0x20, 0x80, 0x40));
    ASSERT_TRUE(picture.save(QString::fromStdString(source)));
    EXPECT_TRUE(loadedAssetPicture(source).isNull());  // nothing is decoded on the spot
    const QImage found = loaded(source);
    ASSERT_EQ(found.size(), QSize(40, 30));
    // Copies of a QImage share one cacheKey until one of them is changed, so equality means that
    // the cache handed out the very picture the callback got.
    EXPECT_EQ(loadedAssetPicture(source).cacheKey(), found.cacheKey());
    EXPECT_EQ(assetPicture(source).cacheKey(), found.cacheKey());
}

TEST(AssetPictureSlot, AnAnswerForAGoneCallerIsDroppedButThePictureKept) {
    const std::filesystem::path file = freshFile("slot-kept-");
    QImage picture(8, 8, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    bool called = false;
    {
        QObject caller;
        // The caller passed as context dies at the end of this block, before events are pumped, so
        // the answer finds nobody to go to.
        loadAssetPicture(file.string(), [&](const QImage&) { called = true; }, &caller);
    }
    // The wait watches the cache, not the callback, because the callback is the thing that must
    // not happen.
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return !loadedAssetPicture(file.string()).isNull(); }));
    // Gives an answer still waiting in the event queue its chance to arrive, so that the check
    // below means something.
    testing::drainEvents();
    EXPECT_FALSE(called);
}

TEST(AssetPictureSlot, CallersDuringADecodeShareIt) {
    const std::filesystem::path file = freshFile("slot-shared-");
    QImage picture(16, 12, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    // The count runs on through the process, so just its growth can be tested.
    const std::uint64_t before = TargetPictureCache::instance().decodesStarted();
    int answered = 0;
    // Both requests are made before any event is pumped, so the second comes while the first is
    // still under way.
    for (int caller = 0; caller < 2; ++caller) {
        // The comparison adds 1 for a picture of the right size and 0 otherwise, so a wrong answer
        // keeps the count below 2 and the wait fails.
        loadAssetPicture(file.string(), [&](const QImage& found) { answered += found.size() == QSize(16, 12); });
    }
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return answered == 2; }));
    EXPECT_EQ(TargetPictureCache::instance().decodesStarted(), before + 1);
}

// What a load of the kept picture answers, waited for.
QImage loadedInto(KeptAssetPicture& kept) {
    QImage answer;
    bool done = false;
    kept.load([&](const QImage& picture) {
        answer = picture;
        done = true;
    });
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return done; }));
    return answer;
}

TEST(KeptAssetPicture, AMissingPictureKeepsNothingAndIsReadAndKeptOnceItExists) {
    const std::filesystem::path file = freshFile("kept-picture-");
    KeptAssetPicture kept(file.string());
    EXPECT_TRUE(loadedInto(kept).isNull());
    EXPECT_TRUE(kept.picture().isNull());

    QImage picture(24, 18, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0xE0, 0x70, 0x20));
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    const QImage found = loadedInto(kept);
    ASSERT_EQ(found.size(), QSize(24, 18));
    EXPECT_EQ(kept.picture().cacheKey(), found.cacheKey());

    // The shared cache lets it go (its byte limit passed); the kept picture stays
    // and answers at once, without a new decode.
    TargetPictureCache::instance().clear();
    const std::uint64_t decodes = TargetPictureCache::instance().decodesStarted();
    bool answeredAtOnce = false;
    // No events are pumped after this call: the flag can be true below only if the callback ran
    // inside load() itself.
    kept.load([&](const QImage& again) { answeredAtOnce = again.cacheKey() == found.cacheKey(); });
    EXPECT_TRUE(answeredAtOnce);
    EXPECT_EQ(kept.picture().cacheKey(), found.cacheKey());
    EXPECT_EQ(TargetPictureCache::instance().decodesStarted(), decodes);
}

TEST(KeptAssetPicture, ADecodeEndingAfterItsHolderAndCallerHaveGoneAnswersNobody) {
    const std::filesystem::path file = freshFile("kept-gone-");
    QImage picture(8, 8, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    bool called = false;
    {
        QObject caller;
        KeptAssetPicture kept(file.string());
        // Both the holder and the caller end with this block while the decode is still due. The
        // decode itself goes on and puts its picture in the shared cache, which the wait below
        // watches.
        kept.load([&](const QImage&) { called = true; }, &caller);
    }
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return !loadedAssetPicture(file.string()).isNull(); }));
    testing::drainEvents();
    EXPECT_FALSE(called);
}

// The larger of the two scales wins, so the box is filled. For the 400 by 300 box they are 400 /
// 1920 = 0.208 and 300 / 1080 = 0.278; 0.278 gives a width of 533.33, and half the surplus, 66.67,
// hangs out on each side.
TEST(CoveredPictureRect, FillsTheBoxAndCropsEvenly) {
    const struct {
        QRectF box;
        QRectF covered;
    } cases[] = {
        {QRectF(0, 0, 400, 300), QRectF(-66.6666666667, 0, 533.3333333333, 300)},       // 4:3 crops the sides
        {QRectF(10, 20, 840, 360), QRectF(10, -36.25, 840, 472.5)},                      // 21:9 crops top and bottom
        {QRectF(0, 0, 1280, 720), QRectF(0, 0, 1280, 720)},                              // same shape
    };
    for (const auto& c : cases) {
        const QRectF r = coveredPictureRect(QSizeF(1920, 1080), c.box);
        EXPECT_NEAR(r.left(), c.covered.left(), 1e-6);
        EXPECT_NEAR(r.top(), c.covered.top(), 1e-6);
        EXPECT_NEAR(r.width(), c.covered.width(), 1e-6);
        EXPECT_NEAR(r.height(), c.covered.height(), 1e-6);
        // The box is shrunk by a millionth on each side, so that rounding at a shared edge does
        // not count as a gap.
        EXPECT_TRUE(r.contains(c.box.adjusted(1e-6, 1e-6, -1e-6, -1e-6)));
        EXPECT_NEAR(r.center().x(), c.box.center().x(), 1e-6);
        EXPECT_NEAR(r.center().y(), c.box.center().y(), 1e-6);
    }
    // A picture without a size gives a null rectangle, so there is no scale to work out from a
    // zero width.
    EXPECT_TRUE(coveredPictureRect(QSizeF(), QRectF(0, 0, 10, 10)).isNull());
}

}  // namespace
}  // namespace tarvona
