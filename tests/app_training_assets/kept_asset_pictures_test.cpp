#include "app/training/kept_asset_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "app/training/target_picture_cache.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

// Loads source through the kept pictures and waits for the answer.
QImage keptLoad(const std::string& source) {
    QImage answer;
    bool done = false;
    loadKeptAssetPicture(source, [&](const QImage& picture) {
        answer = picture;
        done = true;
    });
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return done; }));
    return answer;
}

TEST(KeptAssetPictures, AFailedDecodeIsNotKeptAndASuccessOutlivesTheSharedCache) {
    // A file of its own for every repetition, since the pictures are kept for the process.
    static int serial = 0;
    const std::string source =
        (std::filesystem::current_path() / ("kept-backdrop-" + std::to_string(++serial) + ".png")).string();
    std::ofstream(source, std::ios::binary) << "not a picture";
    EXPECT_TRUE(keptLoad(source).isNull());

    QImage picture(24, 16, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0x30, 0x60, 0x90));
    ASSERT_TRUE(picture.save(QString::fromStdString(source)));
    const std::uint64_t decodes = TargetPictureCache::instance().decodesStarted();
    const QImage kept = keptLoad(source);  // read again after the failure
    ASSERT_EQ(kept.size(), QSize(24, 16));
    EXPECT_EQ(TargetPictureCache::instance().decodesStarted(), decodes + 1);

    TargetPictureCache::instance().clear();  // as when its byte limit is passed
    bool answeredAtOnce = false;
    loadKeptAssetPicture(source, [&](const QImage& again) { answeredAtOnce = again.cacheKey() == kept.cacheKey(); });
    EXPECT_TRUE(answeredAtOnce);
    EXPECT_EQ(TargetPictureCache::instance().decodesStarted(), decodes + 1);
}

}  // namespace
}  // namespace tarvona
