/*
 * Checks how a picture becomes a mask of alpha values and how points of a target's box are looked
 * up in it. The first tests build masks straight from RGBA bytes and cover the fitting arithmetic
 * and the opacity threshold. The fixture tests go through files, the event loop and the
 * process-wide mask cache, so the cache is emptied before each of them. They follow a source from
 * uncached to cached, through failures that leave no entry, and past a caller that is destroyed
 * early.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QObject>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/stage/core/target_alpha_mask.h"
#include "app/training/target_picture_cache.h"
#include "tests/support/test_support.h"
#include "tests/app_training_scoring/mask_pictures.h"

namespace tarvona {
namespace {

// A picture of the given size whose pixels all have the alpha a, with alpha b
// in the right half.
QImage halves(int width, int height, int a, int b) {
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        // The integer division splits 8 columns into 0–3 with a and 4–7 with b; an odd width gives
        // b the extra column.
        for (int x = 0; x < width; ++x) picture.setPixelColor(x, y, QColor(200, 30, 30, x < width / 2 ? a : b));
    }
    return picture;
}

TargetAlphaMask maskOf(int width, int height, std::vector<std::uint8_t> alphaValues) {
    std::vector<std::uint8_t> rgba(alphaValues.size() * 4, 0);
    for (std::size_t i = 0; i < alphaValues.size(); ++i) rgba[4 * i + 3] = alphaValues[i];
    // The dereference is unchecked, so alphaValues must hold at least width × height entries: a
    // short buffer comes back as an empty optional.
    return *TargetAlphaMask::fromRgba(width, height, rgba.data(), rgba.size());
}

TEST(TargetAlphaMaskPicture, TakesTheAlphaBytesAndRefusesShortBuffers) {
    const std::vector<std::uint8_t> rgba{1, 2, 3, 40, 5, 6, 7, 80};
    const auto mask = TargetAlphaMask::fromRgba(2, 1, rgba.data(), rgba.size());
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->alpha(), (std::vector<std::uint8_t>{40, 80}));
    EXPECT_FALSE(TargetAlphaMask::fromRgba(2, 2, rgba.data(), rgba.size()));
    EXPECT_FALSE(TargetAlphaMask::fromRgba(0, 1, rgba.data(), rgba.size()));
    // The product of -2 and -1 is 2 pixels, which the 8 bytes would hold, so the sides have to be
    // checked one by one and not by their product.
    EXPECT_FALSE(TargetAlphaMask::fromRgba(-2, -1, rgba.data(), rgba.size()));
}

TEST(TargetAlphaMaskPicture, FitsThePictureWholeAndCentredInTheBox) {
    const TargetAlphaMask wide = maskOf(4, 2, std::vector<std::uint8_t>(8, 255));
    // The mask is 4 × 2, so the smaller of 320 / 4 and 240 / 2 gives the scale 80 and a band of
    // 320 × 160 starting at (240 - 160) / 2 = 40. The point y 0.1 is 24 units down and so above
    // it, while 200 / 240 maps to (200 - 40) / 160 = 1.
    const Size box{320, 240};  // the 400 × 200 picture fills a band 160 high from y 40
    const struct {
        Point p;
        std::optional<Point> picture;
    } cases[] = {{{0.5, 0.1}, std::nullopt},
                 {{0.5, 0.5}, Point{0.5, 0.5}},
                 {{0, 40.0 / 240}, Point{0, 0}},
                 {{1, 200.0 / 240}, Point{1, 1}},
                 {{0.25, 0.5}, Point{0.25, 0.5}},
                 {{0.5, 201.0 / 240}, std::nullopt},
                 {{std::nan(""), 0.5}, std::nullopt}};
    for (const auto& c : cases) {
        const auto q = wide.imagePoint(c.p, box);
        ASSERT_EQ(q.has_value(), c.picture.has_value()) << c.p.x << ", " << c.p.y;
        if (q) {
            EXPECT_NEAR(q->x, c.picture->x, 1e-12);
            EXPECT_NEAR(q->y, c.picture->y, 1e-12);
        }
    }
    // A box without width has no scale to fit by, so it yields no point instead of a division by
    // zero.
    EXPECT_FALSE(wide.imagePoint({0.5, 0.5}, {0, 240}));
    EXPECT_FALSE(wide.contains({0.5, 0.1}, box));
    // A tall picture in a wide box is fitted by its height.
    const TargetAlphaMask tall = maskOf(1, 2, {255, 255});
    // The 1 × 2 picture becomes 50 × 100 and starts at x 25: 0.2 is 20 units, left of it, and 0.3
    // gives (30 - 25) / 50 = 0.1.
    EXPECT_FALSE(tall.imagePoint({0.2, 0.5}, {100, 100}));
    EXPECT_NEAR(tall.imagePoint({0.3, 0.5}, {100, 100})->x, 0.1, 1e-12);
}

TEST(TargetAlphaMaskPicture, OpaqueFromAlpha128) {
    // One value on each side of the threshold: x 0.25 falls at 0.5 in pixel 0 (127) and x 0.75 at
    // 1.5 in pixel 1 (128).
    const TargetAlphaMask mask = maskOf(2, 1, {127, 128});
    const Size box{2, 1};  // the picture's own pixel size
    EXPECT_FALSE(mask.contains({0.25, 0.5}, box));
    EXPECT_TRUE(mask.contains({0.75, 0.5}, box));
    EXPECT_TRUE(mask.contains({1, 1}, box));  // the far edge belongs to the last pixel
    EXPECT_FALSE(mask.contains({0, 0}, box));
}

// Each case starts with an empty mask cache, as a fresh process does.
class TargetAlphaMaskLoad : public ::testing::Test {
protected:
    void SetUp() override { TargetAlphaMask::forgetCachedMasks(); }
};

TEST_F(TargetAlphaMaskLoad, CachesTheDecodedAlphaUnderItsSource) {
    // PNG is lossless, so the neighbouring values 127 and 128 survive the file and still fall on
    // different sides of the threshold.
    const std::string source = testing::savePicture(halves(8, 4, 127, 128), "halves.png");
    EXPECT_EQ(TargetAlphaMask::cached(source), nullptr);
    EXPECT_EQ(testing::loadMaskAndWait(source), "");
    const TargetAlphaMask* mask = TargetAlphaMask::cached(source);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->width(), 8);
    EXPECT_EQ(mask->height(), 4);
    EXPECT_FALSE(mask->contains({0.1, 0.5}, {8, 4}));
    EXPECT_TRUE(mask->contains({0.9, 0.5}, {8, 4}));

    // Cached: completes at once, and the entry stays the same object.
    bool done = false;
    QObject context;
    TargetAlphaMask::load(source, &context, [&](const std::optional<std::string>& error) { done = !error; });
    // No event is pumped between the call and this check, so the completion has to run inside load
    // itself.
    EXPECT_TRUE(done);
    EXPECT_EQ(TargetAlphaMask::cached(source), mask);
}

TEST_F(TargetAlphaMaskLoad, APictureWithoutAlphaIsOpaqueEverywhere) {
    QImage photo(6, 4, QImage::Format_RGB32);
    photo.fill(QColor(20, 90, 40));
    // JPEG has no alpha channel, so the opacity has to come from the conversion and not from the
    // file.
    const std::string source = testing::savePicture(photo, "photo.jpg", "JPG");
    EXPECT_EQ(testing::loadMaskAndWait(source), "");
    ASSERT_NE(TargetAlphaMask::cached(source), nullptr);
    EXPECT_TRUE(TargetAlphaMask::cached(source)->contains({0.01, 0.01}, {6, 4}));
}

TEST_F(TargetAlphaMaskLoad, UnreadableSourcesFailAndAreTriedAgain) {
    const std::string message = TargetAlphaMask::unreadableMessage;
    const std::filesystem::path home = std::filesystem::current_path();

    const std::string missing = (home / "later.png").string();
    std::filesystem::remove(missing);  // saved by an earlier repetition
    EXPECT_EQ(testing::loadMaskAndWait(missing), message);
    EXPECT_EQ(TargetAlphaMask::cached(missing), nullptr);
    testing::savePicture(halves(2, 2, 255, 255), "later.png");
    // The same path now succeeds, which shows that the earlier failure was not remembered as the
    // answer for this source.
    EXPECT_EQ(testing::loadMaskAndWait(missing), "");
    EXPECT_NE(TargetAlphaMask::cached(missing), nullptr);

    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // load reads them.
    std::ofstream(home / "broken.png") << "\x89PNG not really";
    std::filesystem::create_directory(home / "folder.png");
    for (const std::string& source : {(home / "broken.png").string(), (home / "folder.png").string(),
                                      std::string("assets/images/targets/no-such-picture.png")}) {
        EXPECT_EQ(testing::loadMaskAndWait(source), message) << source;
        EXPECT_EQ(TargetAlphaMask::cached(source), nullptr) << source;
    }
}

// A caller that has gone before the mask is read hears nothing of it.
TEST_F(TargetAlphaMaskLoad, AnswersNobodyOnceItsContextIsGone) {
    const std::string source = testing::savePicture(halves(8, 4, 0, 255), "gone.png");
    bool answered = false;
    auto context = std::make_unique<QObject>();
    TargetAlphaMask::load(source, context.get(), [&](const std::optional<std::string>&) { answered = true; });
    context.reset();
    // With the context gone there is no completion to wait for, so the picture's arrival in the
    // picture cache marks the end of the read. Checking the flag earlier would pass merely because
    // the load was still running.
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return !TargetPictureCache::instance().cached(source).isNull(); }));
    // Gives a completion that is already queued the chance to run before the flag is checked.
    testing::drainEvents();
    EXPECT_FALSE(answered);
}

TEST_F(TargetAlphaMaskLoad, RefusesAPictureOverTwentyFourMillionPixels) {
    // 4899 is the smallest square side over the limit, as 4898 × 4898 is 23,990,404. One byte a
    // pixel keeps the picture near 24 MB, where four would take about 96 MB.
    QImage huge(4899, 4899, QImage::Format_Grayscale8);  // 24,000,201 pixels, a valid picture
    huge.fill(0);
    const std::string source = testing::savePicture(huge, "huge.png");
    EXPECT_EQ(testing::loadMaskAndWait(source), TargetAlphaMask::unreadableMessage);
    EXPECT_EQ(TargetAlphaMask::cached(source), nullptr);
}

}  // namespace
}  // namespace tarvona
