/*
 * Supplies the stage tests with ready-made targets, hits and one shared set of stage values. A
 * test changes `values` and then reads the outcome through layout(), which builds a fresh layout
 * from the current values at each call, so a change shows in the next query without a refresh
 * step. Targets must be set before boxOf() is asked for one, because the index is looked up with a
 * bounds check.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/stage/core/projection_stage_layout.h"
#include "app/stage/core/stage_distances.h"
#include "app/stage/core/target_type_definition.h"

namespace tarvona::testing {

// Built-in target types used by the stage tests.
enum BuiltInType : std::int64_t { ipscType = 0, steelType = 3, obstacleType = 7, photoZoneType = 8 };

// The stages of these tests are 1600 × 900 logical pixels.
inline constexpr Size testStage{1600, 900};

inline StageTargetInstance placedTarget(std::int64_t type, Point position, double scale = 1.0) {
    StageTargetInstance target;
    target.targetTypeIndex = type;
    // Without a paper sheet the position is a fraction of the stage: (0.3, 0.5) stands at pixel
    // (480, 450).
    target.position = position;
    target.widthScale = scale;
    target.heightScale = scale;
    return target;
}

inline ShotRow hitRow(double time, std::int64_t target) {
    ShotRow row;
    row.time = time;
    row.isHit = true;
    row.stageTargetIndex = target;
    return row;
}

// A stage with the built-in catalogues, no moving object, every target visible
// and drawn at its natural size.
class StageValuesTest : public ::testing::Test {
protected:
    ProjectionStageValues values = [] {
        ProjectionStageValues v;
        v.scenario.movingTargets = false;
        v.targetTypes.assign(builtInTargetTypes().begin(), builtInTargetTypes().end());
        v.distances.assign(distanceCatalogue().begin(), distanceCatalogue().end());
        v.targetScaleForDistance = [](Size, double) { return 1.0; };
        return v;
    }();

    void setTargets(std::vector<StageTargetInstance> targets) {
        values.stageTargets = std::move(targets);
        values.visibleTargets.clear();
        // The run's visible targets are a list of indices, so a test that wants one hidden must
        // overwrite the list after this call.
        for (int i = 0; i < int(values.stageTargets.size()); ++i) values.visibleTargets.push_back(i);
    }
    ProjectionStageLayout layout(Size size = testStage) const { return ProjectionStageLayout(values, size); }
    ShotInput shot(Point pixel) const { return layout()._shotInput(pixel); }
    Rect boxOf(std::int64_t index) const { return layout().targets().at(std::size_t(index)).box; }
};

}  // namespace tarvona::testing
