/*
 * Checks that the areas reported by a targets painter are enough for partial repainting. Both
 * tests put an ArenaModel into some state, render it through ArenaTargetsPainter into an image and
 * compare the pixels outside the reported areas. One compares a single paint with an empty image,
 * the other compares each frame of a run with the frame before it. The painter reads the model at
 * the time of the call, so the second test builds it once and keeps advancing the model behind it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/scene/arena_model.h"
#include "app/steel_arena/arena_targets_painter.h"
#include "tests/support/image_difference.h"
#include "tests/support/painted_layer.h"

namespace tarvona {
namespace {

using testing::firstDifferingPixel;
using testing::paintedLayer;

// Frame and scene have the same size, so a scene coordinate is also a pixel coordinate.
const QSize frame(800, 450);
const Size scene{800, 450};

QRegion regionOf(const std::vector<ScenePaintedArea>& areas) {
    QRegion region;
    // Rounding outwards keeps the pixels that an edge covers only in part: a span from 10.3 to
    // 19.6 becomes 10 to 20.
    for (const ScenePaintedArea& area : areas) region += area.rect.toAlignedRect();
    return region;
}

// The areas of one list that the other does not hold as they are.
QRegion changedAreas(const std::vector<ScenePaintedArea>& before, const std::vector<ScenePaintedArea>& after) {
    QRegion region;
    const auto holds = [](const std::vector<ScenePaintedArea>& list, const ScenePaintedArea& area) {
        return std::find(list.begin(), list.end(), area) != list.end();
    };
    // Areas that moved or vanished count at their old place as well, because the pixels they leave
    // must be repainted too.
    for (const ScenePaintedArea& area : before) {
        if (!holds(after, area)) region += area.rect.toAlignedRect();
    }
    for (const ScenePaintedArea& area : after) {
        if (!holds(before, area)) region += area.rect.toAlignedRect();
    }
    return region;
}

void startRun(ArenaModel& model, bool motion) {
    // Waiting for the signal and then giving it at once skips the rise, so the run starts with
    // standing plates.
    model.reset({.awaitSignal = true, .demonstration = false, .motion = motion});
    model.beginOnSignal();
}

// The areas hold every pixel a paint draws, in every kind of moment of a run.
TEST(ArenaPaintedAreas, HoldEverythingThePlatesLampsAndEffectsDraw) {
    struct Case {
        const char* name;
        std::function<void(ArenaModel&)> setUp;
    };
    const Case cases[] = {
        {"rising after a reset", [](ArenaModel& m) {
             m.reset({.demonstration = false});
             m.advance(scene, 0.5);  // the first plates overshoot, the last still below
         }},
        {"standing still", [](ArenaModel& m) { startRun(m, false); }},
        {"swaying", [](ArenaModel& m) {
             startRun(m, true);
             m.advance(scene, 0.7);
         }},
        {"large plates falling and fallen", [](ArenaModel& m) {
             startRun(m, true);
             m.changeTargetScale(1.5);
             m.shoot(m.center(0, scene), scene);
             // At the paint plate 0 was hit 0.9 s ago and is down, while plate 5 was hit 0.2 s ago
             // and is still falling.
             m.advance(scene, 0.7);
             m.shoot(m.center(5, scene), scene);
             m.advance(scene, 0.2);
         }},
        {"hit and miss effects at every age", [](ArenaModel& m) {
             startRun(m, false);
             m.clock = 20;
             // The ages run from an effect that has not begun (at = 20.2 for age -0.2) to one just
             // before its end. The offset of 300 px per second keeps them apart: the hits lie from
             // x = 340 to x = 637.
             for (const double age : {-0.2, 0.0, 0.15, 0.4, 0.79}) {
                 m.effects.push_back({.at = 20 - age, .hit = true, .point = {400 + 300 * age, 100}});
                 m.effects.push_back({.at = 20 - age, .hit = false, .point = {100 + 300 * age, 300}});
             }
             m.effects.push_back({.at = 20, .hit = true, .point = {2, 448}});  // at the edge
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArenaModel model;
        c.setUp(model);
        const ArenaTargetsPainter painter(model);
        const QImage image = paintedLayer(painter, frame);
        QImage nothing(frame, QImage::Format_ARGB32_Premultiplied);
        nothing.fill(Qt::transparent);
        EXPECT_EQ(firstDifferingPixel(image, nothing, regionOf(painter.paintedAreas(QSizeF(frame)))), "");
    }
}

// Between two frames every pixel that changes lies in an area that did not
// stay as it was, so repainting those areas alone gives the new frame.
TEST(ArenaPaintedAreas, EveryChangeBetweenFramesLiesInTheAreasThatChanged) {
    struct Case {
        const char* name;
        bool motion;
    };
    for (const Case c : {Case{"static", false}, Case{"swaying", true}}) {
        SCOPED_TRACE(c.name);
        ArenaModel model;
        model.reset({.awaitSignal = false, .demonstration = false, .motion = c.motion});
        const ArenaTargetsPainter painter(model);
        QImage before = paintedLayer(painter, frame);
        std::vector<ScenePaintedArea> beforeAreas = painter.paintedAreas(QSizeF(frame));
        int stillFrames = 0;
        for (int step = 1; step <= 200; ++step) {
            model.advance(scene, 1.0 / 60);
            // The second plate is hit 12 steps, or 0.2 s, after the first, with a shot at a fixed
            // point between them, so falls and effects overlap in time.
            if (step == 100) model.shoot(model.center(2, scene), scene);
            if (step == 108) model.shoot({120, 60}, scene);
            if (step == 112) model.shoot(model.center(3, scene), scene);
            const QImage after = paintedLayer(painter, frame);
            const std::vector<ScenePaintedArea> afterAreas = painter.paintedAreas(QSizeF(frame));
            const QRegion changed = changedAreas(beforeAreas, afterAreas);
            if (changed.isEmpty()) ++stillFrames;
            // When no area changed the region is empty, and the two images must then match
            // completely.
            EXPECT_EQ(firstDifferingPixel(after, before, changed), "") << "frame " << step;
            before = after;
            beforeAreas = afterAreas;
        }
        // Standing plates without effects change nothing from frame to frame.
        if (c.motion) {
            EXPECT_EQ(stillFrames, 0);
        } else {
            // The rise, the falls and the effects use up part of the 200 steps, so this is only a
            // lower bound.
            EXPECT_GT(stillFrames, 50);
        }
    }
}

}  // namespace
}  // namespace tarvona
