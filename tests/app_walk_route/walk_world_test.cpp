/*
 * Checks the generated scenery along a walk: what walkSegment places in each 7 m segment for a
 * given seed, and which segments walkSegmentWindow selects at a given distance. Placement is
 * tested as ranges over many seeds and segments, with sideways positions measured from the curving
 * path rather than from x = 0. The order of covers within a segment is part of what is checked,
 * since the tests find each kind by its index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "app/walk_route/core/walk_world.h"

namespace tarvona {
namespace {

// Metres from the path's centre line at the cover's own position along the walk.
double offPath(const PatrolCover& cover) { return cover.x - walkPathX(cover.z); }

TEST(WalkSegment, EverySegmentHoldsTwoHideoutsFourTreesAndTwelveShrubs) {
    // The height checks depend on the sprite drawn; these flags prove that both branches ran.
    bool shrubHideoutSeen = false, treeHideoutSeen = false;
    for (const int seed : {0, 1, 4242, 999999}) {
        for (int s = 0; s < 60; ++s) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " segment " << s);
            const auto covers = walkSegment(seed, s);
            // Must stop the test on failure, since the indices below reach 17.
            ASSERT_EQ(covers.size(), 18u);
            const double base = 7.0 * s + 5;
            for (const int side : {-1, 1}) {
                // Each side takes three entries, a hideout and then two trees: 0 to 2 on the left,
                // 3 to 5 on the right, with shrubs from 6 on.
                const int first = side < 0 ? 0 : 3;
                const PatrolCover& hideout = covers[first];
                EXPECT_TRUE(hideout.hideout);
                // Multiplying by side makes the distance positive outwards on both sides; the 1e-9
                // absorbs rounding from subtracting the path again.
                EXPECT_GE(side * offPath(hideout), 2.1 - 1e-9);
                EXPECT_LE(side * offPath(hideout), 2.35 + 1e-9);
                EXPECT_GE(hideout.z, base);
                EXPECT_LT(hideout.z, base + 1.2);
                ASSERT_GE(hideout.sprite, 0);
                ASSERT_LE(hideout.sprite, 2);
                if (hideout.sprite == 2) {
                    shrubHideoutSeen = true;
                    EXPECT_EQ(hideout.height, 1.65);
                } else {
                    treeHideoutSeen = true;
                    EXPECT_GE(hideout.height, 8.5);
                    EXPECT_LT(hideout.height, 9.5);
                }
                for (int j = 0; j < 2; ++j) {
                    const PatrolCover& tree = covers[first + 1 + j];
                    EXPECT_FALSE(tree.hideout);
                    EXPECT_TRUE(tree.sprite == 0 || tree.sprite == 1);
                    // The two trees stand in separate strips, 4 to 6 m and then 6 to 8 m from the
                    // path.
                    EXPECT_GE(side * offPath(tree), 4 + 2 * j - 1e-9);
                    EXPECT_LT(side * offPath(tree), 6 + 2 * j + 1e-9);
                    EXPECT_GE(tree.height, 8);
                    EXPECT_LT(tree.height, 12);
                }
            }
            for (int i = 0; i < 12; ++i) {
                const PatrolCover& shrub = covers[6 + i];
                const int side = i % 2 == 1 ? 1 : -1;
                EXPECT_EQ(shrub.sprite, 2);
                EXPECT_FALSE(shrub.hideout);
                EXPECT_GE(side * offPath(shrub), 2.4 - 1e-9);
                EXPECT_LT(side * offPath(shrub), 12.4 + 1e-9);
                EXPECT_GE(shrub.height, 0.3);
                EXPECT_LT(shrub.height, 0.95);
                // Shrubs spread over 7 m, the segment's own length, so neighbouring ranges meet
                // without a gap: segment 0 covers 3 to 10, segment 1 covers 10 to 17.
                EXPECT_GE(shrub.z, base - 2);
                EXPECT_LT(shrub.z, base + 5);
            }
        }
    }
    EXPECT_TRUE(shrubHideoutSeen && treeHideoutSeen) << "both kinds of hideout must be exercised";
}

TEST(WalkSegment, CoverIdsAreUniqueAcrossAWalk) {
    std::set<int> ids;
    for (int s = 0; s < 300; ++s)
        for (const PatrolCover& cover : walkSegment(77, s)) EXPECT_TRUE(ids.insert(cover.id).second) << cover.id;
}

TEST(WalkSegmentWindow, ShowsOneSegmentBehindAndNineAheadAndKeepsTwoBehindTwelveAhead) {
    struct Case {
        double distance;
        int first, last, keepFirst, keepLast;
    };
    // Distance 100 lies in segment 14, hence 13 to 23 shown and 12 to 26 kept. At -30 the segment
    // is -5: the first shown is held at 0, but the kept range still goes down to -7.
    for (const Case& c : {Case{0, 0, 9, -2, 12}, Case{6.99, 0, 9, -2, 12}, Case{7, 0, 10, -1, 13},
                          Case{100, 13, 23, 12, 26}, Case{-30, 0, 4, -7, 7}}) {
        SCOPED_TRACE(c.distance);
        const WalkSegmentWindow window = walkSegmentWindow(c.distance);
        EXPECT_EQ(window.first, c.first);
        EXPECT_EQ(window.last, c.last);
        EXPECT_EQ(window.keepFirst, c.keepFirst);
        EXPECT_EQ(window.keepLast, c.keepLast);
    }
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Converting such values straight to int is undefined in C++. The span must stay bounded, or a
    // loop over the window could run almost endlessly.
    for (const double wild : {std::numeric_limits<double>::quiet_NaN(), infinity, -infinity, 1e300}) {
        const WalkSegmentWindow window = walkSegmentWindow(wild);
        EXPECT_LE(window.last - window.first, 10) << wild;
    }
}

}  // namespace
}  // namespace tarvona
