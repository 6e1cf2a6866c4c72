/*
 * Checks the two functions that sort a tap into a shot at the training area or a press on the shot
 * control, with points on and just beyond the borders of both areas.
 */
#include <gtest/gtest.h>

#include "app/stage/core/stage_target_geometry.h"
#include "tests/app_projection_stage/stage_fixture.h"

namespace tarvona::testing {
namespace {

TEST(StageTaps, TheTrainingAreaLiesBetweenTheBarsAndBesideTheScoreOverlay) {
    const double w = testStage.width;
    const double h = testStage.height;
    struct Case {
        Point tap;
        bool shot;
        bool control;
    };
    for (const Case& c : {
             // Borders count as inside: y may run from 86 to 790. At y 100, x must not pass 1310,
             // but at y 360 the tap at 1311 is a shot again. The control covers x 1376 to 1576 and
             // y 810 to 876.
             Case{{500, 86}, true, false},
             Case{{500, 85.9}, false, false},
             Case{{500, h - 110}, true, false},
             Case{{500, h - 109.9}, false, false},
             Case{{w - 290, 100}, true, false},
             Case{{w - 289, 100}, false, false},
             Case{{w - 289, 360}, true, false},
             Case{{w - 224, h - 90}, false, true},
             Case{{w - 24, h - 24}, false, true},
             Case{{w - 124, h - 60}, false, true},
             Case{{w - 224.1, h - 60}, false, false},
             Case{{w - 23.9, h - 60}, false, false},
             Case{{w - 124, h - 90.1}, false, false},
             Case{{w - 124, h - 23.9}, false, false},
         }) {
        EXPECT_EQ(_isTrainingAreaTap(c.tap, testStage, false), c.shot) << c.tap.x << ", " << c.tap.y;
        EXPECT_EQ(_isShotControlTap(c.tap, testStage, false), c.control) << c.tap.x << ", " << c.tap.y;
        // With the last argument true, both functions refuse every tap in the table.
        EXPECT_FALSE(_isTrainingAreaTap(c.tap, testStage, true)) << c.tap.x << ", " << c.tap.y;
        EXPECT_FALSE(_isShotControlTap(c.tap, testStage, true)) << c.tap.x << ", " << c.tap.y;
    }
}

}  // namespace
}  // namespace tarvona::testing
