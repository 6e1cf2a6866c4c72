/*
 * Builds small synthetic walk sheets, with figures drawn purely in alpha, and checks the chain
 * from raw bytes to a drawn frame. PedestrianMask reads the bytes as sixteen slots, four to a row;
 * registerWalkFrame and registerWalkSheet measure a figure's top, bottom and centre as fractions
 * of its slot. registeredFrameRect turns such a measurement into a drawing rectangle, and the
 * strict limits accept or reject a sheet. Each test builds its own input, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "app/walk_sprites/core/walk_sheet.h"

namespace tarvona {
namespace {

// A transparent sheet in straight RGBA with single pixels made opaque.
struct Sheet {
    // Width and height must stay declared before bytes, whose default initialiser uses them to
    // size the buffer.
    int width;
    int height;
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(std::size_t(width) * height * 4, 0);

    void alpha(int x, int y, std::uint8_t a) { bytes[(std::size_t(y) * width + x) * 4 + 3] = a; }
    // Fills columns [left, right) of rows [top, bottom) of frame's slot (slots of whole pixels).
    void fill(int frame, int left, int right, int top, int bottom, std::uint8_t a = 255) {
        // In a 160 × 160 sheet frame 6 is column 2, row 1, so its slot starts at (80, 40).
        const int x0 = (frame % 4) * width / 4, y0 = (frame / 4) * height / 4;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) alpha(x0 + x, y0 + y, a);
    }
    PedestrianMask mask() const { return PedestrianMask(width, height, bytes); }
};

TEST(PedestrianMask, IsBuiltOnlyFromFourBytesAPixel) {
    EXPECT_THROW(PedestrianMask(8, 8, std::vector<std::uint8_t>(8 * 8 * 4 - 1)), std::invalid_argument);
    EXPECT_THROW(PedestrianMask(8, 8, std::vector<std::uint8_t>(8 * 8 * 3)), std::invalid_argument);
    // Zero times eight needs zero bytes, so the empty buffer has the matching length and it is the
    // zero width itself that must be refused.
    EXPECT_THROW(PedestrianMask(0, 8, {}), std::invalid_argument);
    EXPECT_NO_THROW(PedestrianMask(8, 8, std::vector<std::uint8_t>(8 * 8 * 4)));
}

TEST(PedestrianMask, ReadsTheFrameSlotsInRowsOfFour) {
    Sheet sheet{40, 80};
    sheet.alpha(0, 0, 11);    // frame 0, top-left
    sheet.alpha(35, 25, 12);  // frame 7: column 3, row 1 (slot 30..40 × 20..40)
    sheet.alpha(39, 79, 13);  // frame 15, bottom-right pixel
    const PedestrianMask mask = sheet.mask();
    EXPECT_EQ(mask.alphaAt(0, 0, 0), 11);
    // Fractions are of the 10 × 20 slot: 0.5 gives column 5 and 0.25 gives row 5, which is sheet
    // pixel (30 + 5, 20 + 5).
    EXPECT_EQ(mask.alphaAt(7, 0.5, 0.25), 12);
    EXPECT_EQ(mask.alphaAt(15, 0.95, 0.99), 13);
}

TEST(PedestrianMask, GivesNothingOutsideTheSlotOrTheFrames) {
    // With every pixel opaque, a 0 can only come from the range check, not from reading a
    // transparent pixel.
    Sheet sheet{40, 80};
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 40; ++x) sheet.alpha(x, y, 255);
    const PedestrianMask mask = sheet.mask();
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        int frame;
        double u, v;
    };
    // Both fractions are half-open, so exactly 1.0 is already outside. NaN needs its own cases
    // because every ordered comparison with it is false, which lets it slip through a check that
    // only looks for values too low or too high.
    for (const Case c : {Case{0, 1.0, 0.5}, {0, 0.5, 1.0}, {0, -0.1, 0.5}, {0, 0.5, -0.1}, {0, inf, 0.5}, {0, 0.5, -inf},
                         {0, nan, 0.5}, {0, 0.5, nan}, {16, 0.5, 0.5}, {-1, 0.5, 0.5}}) {
        EXPECT_EQ(mask.alphaAt(c.frame, c.u, c.v), 0) << c.frame << " " << c.u << " " << c.v;
    }
    EXPECT_EQ(mask.alphaAt(0, 0, 0), 255);
}

// In doubles 3 + the largest value below 1 is 4.0: the last column's pixel must
// still be read inside the slot (and the buffer: ASan watches), not past it.
TEST(PedestrianMask, TheLargestFractionBelowOneStaysInTheLastSlot) {
    const double below = std::nextafter(1.0, 0.0);
    // 10 × 7 does not divide into whole-pixel slots and 4 × 4 has one pixel a slot, so the last
    // pixel must be found there too.
    for (const auto [w, h] : {std::pair{40, 80}, {10, 7}, {4, 4}, {1024, 2048}}) {
        Sheet sheet{w, h};
        sheet.alpha(w - 1, h - 1, 200);
        EXPECT_EQ(sheet.mask().alphaAt(15, below, below), 200) << w << " x " << h;
    }
    // An inner slot has no buffer end to betray an overrun: rounding up would quietly return the
    // 10 of the diagonal neighbour instead of 90.
    Sheet middle{40, 80};
    middle.alpha(19, 39, 90);  // last pixel of frame 5's slot
    middle.alpha(20, 40, 10);  // first pixel of frame 10's slot
    EXPECT_EQ(middle.mask().alphaAt(5, below, below), 90);
}

TEST(WalkRegistration, CountsAlpha128AsOpaqueAnd127AsTransparent) {
    Sheet sheet{40, 80};
    sheet.fill(0, 4, 6, 5, 8, 127);
    // At 127 the figure does not count at all, so the frame gets the whole-slot fallback of an
    // empty one.
    EXPECT_EQ(registerWalkFrame(sheet.mask(), 0), (WalkRegistration{0.0, 1.0, 0.5}));
    sheet.fill(0, 4, 6, 5, 8, 128);
    const WalkRegistration r = registerWalkFrame(sheet.mask(), 0);
    EXPECT_DOUBLE_EQ(r.top, 5.0 / 20);
    // The bottom is the edge below the last opaque row: rows 5 to 7 end at 8, not 7.
    EXPECT_DOUBLE_EQ(r.bottom, 8.0 / 20);
}

// Ten rows from row 20: the band is rows 22 to 24; the rest of the figure
// leans far right and must not move the centre.
TEST(WalkRegistration, TakesTheCentreFromTheUpperBodyBandOnly) {
    Sheet sheet{160, 160};  // slots 40 × 40
    sheet.fill(6, 0, 40, 20, 30);  // wide rows everywhere...
    sheet.fill(6, 0, 40, 22, 25, 0);
    sheet.fill(6, 8, 12, 22, 25);  // ...but the band holds columns 8..11 only
    const WalkRegistration r = registerWalkFrame(sheet.mask(), 6);
    EXPECT_DOUBLE_EQ(r.top, 0.5);
    EXPECT_DOUBLE_EQ(r.bottom, 0.75);
    // Columns 8 to 11 span 8 to 12, with their middle at 10. Counting the full-width rows as well
    // would pull the centre towards 20 / 40.
    EXPECT_DOUBLE_EQ(r.centre, 10.0 / 40);
}

TEST(WalkRegistration, AOneRowFigureHasAnEmptyBandAndTheMiddleAsCentre) {
    Sheet sheet{160, 160};
    sheet.fill(3, 2, 6, 12, 13);
    const WalkRegistration r = registerWalkFrame(sheet.mask(), 3);
    EXPECT_DOUBLE_EQ(r.top, 12.0 / 40);
    EXPECT_DOUBLE_EQ(r.bottom, 13.0 / 40);
    // The columns alone would give 4 / 40; without band rows to measure, the centre falls back to
    // 0.5.
    EXPECT_DOUBLE_EQ(r.centre, 0.5);
}

TEST(WalkRegistration, AnEmptyFrameAndSheetsTooSmallToSampleGiveTheWholeSlot) {
    Sheet figure{40, 80};
    figure.fill(1, 2, 8, 2, 18);
    const WalkRegistrations sheet = registerWalkSheet(figure.mask());
    EXPECT_EQ(sheet[0], (WalkRegistration{0.0, 1.0, 0.5}));
    // The neighbour with a figure must differ, or a function that always returned the fallback
    // would pass.
    EXPECT_NE(sheet[1], (WalkRegistration{0.0, 1.0, 0.5}));

    for (const auto [w, h] : {std::pair{3, 3}, {10, 7}, {3, 100}}) {
        Sheet tiny{w, h};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) tiny.alpha(x, y, 255);
        for (const WalkRegistration& r : registerWalkSheet(tiny.mask())) {
            // A figure of zero height would make the scale divide by zero, so the drawn rectangle
            // must stay finite even where slots are narrower than a pixel.
            const WalkRect drawn = registeredFrameRect({0, 0, 50, 100}, r);
            EXPECT_TRUE(std::isfinite(drawn.left) && std::isfinite(drawn.top) && std::isfinite(drawn.right) &&
                        std::isfinite(drawn.bottom))
                << w << " x " << h;
        }
    }
    // 3 × 3 has no samples at all: every frame is the whole slot.
    Sheet three{3, 3};
    EXPECT_EQ(registerWalkFrame(three.mask(), 0), (WalkRegistration{0.0, 1.0, 0.5}));
}

TEST(WalkFrameRect, ScalesTheFigureTo94PercentWithItsFeetAt97) {
    // The figure fills 0.8 of its slot, so the slot is drawn 94 / 0.8 = 117.5 high and, keeping
    // the 50:100 aspect, 58.75 wide. It runs from -8.75 to 108.75, beyond the given rectangle,
    // while the figure itself stays within 3 to 97.
    const WalkRect drawn = registeredFrameRect({10, 0, 60, 100}, {0.1, 0.9, 0.5});
    EXPECT_DOUBLE_EQ(drawn.height(), 117.5);
    EXPECT_DOUBLE_EQ(drawn.width(), 58.75);
    EXPECT_NEAR(drawn.top + 0.1 * drawn.height(), 3, 1e-9);
    EXPECT_NEAR(drawn.top + 0.9 * drawn.height(), 97, 1e-9);
    EXPECT_DOUBLE_EQ((drawn.left + drawn.right) / 2, 35);

    const WalkRect empty = registeredFrameRect({0, 0, 50, 100}, {});
    EXPECT_DOUBLE_EQ(empty.height(), 94);
    EXPECT_DOUBLE_EQ(empty.bottom, 97);
}

TEST(WalkFrameRect, ALeftLeaningFigureShiftsItsSlotRightOntoTheAxis) {
    Sheet sheet{160, 160};
    sheet.fill(0, 4, 12, 10, 30);  // the figure stands left of its slot's middle
    const WalkRegistration r = registerWalkFrame(sheet.mask(), 0);
    EXPECT_LT(r.centre, 0.5);
    const WalkRect rect{100, 0, 140, 40};
    const WalkRect drawn = registeredFrameRect(rect, r);
    EXPECT_GT((drawn.left + drawn.right) / 2, 120.0);
    // Centre 0.2 and a drawn width of 75.2 put the left edge at 120 - 15.04 = 104.96, so the
    // figure, not its slot, stands on the rectangle's axis.
    EXPECT_DOUBLE_EQ(drawn.left + r.centre * drawn.width(), 120.0);
}

TEST(WalkSheetLimits, TheStrictRuleChecksCornersAndRegistrationBounds) {
    Sheet sheet{160, 160};
    for (int frame = 0; frame < 16; ++frame) sheet.fill(frame, 15, 25, 2, 38);
    EXPECT_TRUE(walkSheetCornersClear(sheet.mask(), strictWalkSheetLimits().cornerAlpha));
    EXPECT_TRUE(walkSheetRegistered(registerWalkSheet(sheet.mask()), strictWalkSheetLimits()));

    Sheet corner = sheet;
    // This is the corner of an inner slot, not of the whole sheet; the limit is inclusive, so
    // alpha 9 fails at 8 and passes at 9.
    corner.fill(9, 0, 1, 0, 1, 9);
    EXPECT_FALSE(walkSheetCornersClear(corner.mask(), 8));
    EXPECT_TRUE(walkSheetCornersClear(corner.mask(), 9));

    struct Case {
        WalkRegistration r;
        bool passes;
    };
    // The top must lie above 0.002. Top 0.004 would clear that, yet fails with bottom 1.0, while
    // 0.01 passes with the same bottom: the verdict depends on both ends together.
    for (const Case c : {Case{{0.002, 0.9, 0.5}, false}, {{0.0021, 0.9, 0.5}, true}, {{0.1, 0.69, 0.5}, false},
                         {{0.1, 0.7, 0.5}, true}, {{0.004, 1.0, 0.5}, false}, {{0.01, 1.0, 0.5}, true}}) {
        WalkRegistrations all;
        all.fill({0.1, 0.9, 0.5});
        // Fifteen good frames surround the tested one, so a single bad frame is enough to reject
        // the sheet.
        all[11] = c.r;
        EXPECT_EQ(walkSheetRegistered(all, strictWalkSheetLimits()), c.passes) << c.r.top << " " << c.r.bottom;
    }
}

}  // namespace
}  // namespace tarvona
