/*
 * Checks the picture comparison that answers with the first differing pixel as "x,y", with an
 * empty string when nothing differs, or with a reason when the pictures cannot be compared. The
 * table cases change single pixels of a copy and may leave out a region; the last test covers
 * pictures of unlike size or format.
 */
#include "tests/support/image_difference.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <cctype>
#include <string>
#include <vector>

namespace tarvona {
namespace {

using testing::firstDifferingPixel;

const QSize size(16, 8);

QImage grey() {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(qRgb(40, 40, 40));
    return image;
}

struct DifferenceCase {
    const char* name;
    std::vector<QPoint> changed;  // pixels of the second picture whose alpha alone is changed
    QRegion leftOut;
    const char* expected;
};

class FirstDifferingPixel : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(FirstDifferingPixel, IsTheFirstChangeOutsideTheLeftOutRegionInRowOrder) {
    const QImage a = grey();
    // The copy shares its pixels with a until setPixel writes to b, so a stays grey.
    QImage b = a;
    // Alpha goes from 255 to 254, the smallest step, and a comparison of the colours alone would
    // miss it.
    for (const QPoint& p : GetParam().changed) b.setPixel(p, qRgba(40, 40, 40, 254));
    EXPECT_EQ(firstDifferingPixel(a, b, GetParam().leftOut), GetParam().expected);
}

// QRegion(2, 3, 3, 1) covers x 2 to 4 on row 3, so {3, 3} is hidden while {1, 3} and {7, 3} are
// seen.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstDifferingPixel,
    ::testing::Values(DifferenceCase{"same", {}, {}, ""},
                      DifferenceCase{"one pixel", {{5, 3}}, {}, "5,3"},
                      DifferenceCase{"last pixel", {{15, 7}}, {}, "15,7"},
                      DifferenceCase{"rows before columns", {{12, 2}, {1, 4}}, {}, "12,2"},
                      DifferenceCase{"left out", {{3, 3}}, QRegion(2, 3, 3, 1), ""},
                      DifferenceCase{"right of a left-out part", {{3, 3}, {7, 3}}, QRegion(2, 3, 3, 1), "7,3"},
                      DifferenceCase{"left of a left-out part", {{1, 3}, {3, 3}}, QRegion(2, 3, 3, 1), "1,3"},
                      DifferenceCase{"between two left-out parts",
                                     {{3, 3}, {6, 3}, {10, 3}},
                                     QRegion(2, 3, 3, 1) + QRegion(9, 0, 4, 8),
                                     "6,3"},
                      DifferenceCase{"on a row after a left-out one", {{3, 3}, {3, 4}}, QRegion(0, 3, 16, 1), "3,4"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names: "left out" becomes
        // left_out.
        std::string name = info.param.name;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(FirstDifferingPixel, RefusesPicturesOfAnotherSizeOrFormat) {
    EXPECT_EQ(firstDifferingPixel(grey(), grey().copy(0, 0, 16, 7)), "sizes differ");
    EXPECT_EQ(firstDifferingPixel(grey(), grey().convertToFormat(QImage::Format_RGB32)), "formats differ");
}

}  // namespace
}  // namespace tarvona
