#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/stage/core/shot_input.h"
#include "app/stage/core/shot_row.h"
#include "app/stage/core/stage_configuration.h"
#include "app/stage/core/stage_target_instance.h"
#include "app/stage/core/target_kind.h"
#include "app/stage/core/target_type_definition.h"
#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// The home's values from which the projection stage places its targets and
// the moving object at one build. The stage keeps nothing else.
struct ProjectionStageValues {
    double elapsed = 0;    // run time of this build, seconds; drives every animation
    bool running = false;  // a run is armed, from START until it stops
    StageConfiguration scenario;
    std::vector<StageTargetInstance> stageTargets;  // drawing order: index 0 lowest
    std::vector<TargetTypeDefinition> targetTypes;  // by targetTypeIndex, clamped; never empty
    std::vector<double> distances;                  // metres by distanceIndex, clamped; never empty
    std::int64_t distanceIndex = 10;                // the builder's distance
    std::vector<int> visibleTargets;                // the targets the run shows now
    std::vector<ShotRow> shots;                     // newest first
    double measuredShooterDistanceMeters = 3;
    double measuredImageWidthMeters = 3;
    std::int64_t movingObjectIndex = 0;
    std::int64_t motionPathIndex = 0;
    std::int64_t motionSpeedIndex = 1;
    int motionDelaySeconds = 1;
    int motionRepeatCount = 4;
    bool panelOpen = false;
    // The scale of a target at a distance in metres on a stage area of the given
    // size; a target's natural box is multiplied by it. Natural size when unset.
    std::function<double(Size constraints, double distanceMeters)> targetScaleForDistance;
};

// What one build of the stage is made of, all in logical pixels of the stage.
bool _isNatureScenario(const StageConfiguration& scenario);
// Hits of the shots on target index.
int _natureTargetHitCount(const std::vector<ShotRow>& shots, std::int64_t index);
// The newest hit on target index.
std::optional<ShotRow> _lastNatureTargetHit(const std::vector<ShotRow>& shots, std::int64_t index);
// Hit less than 0.85 s ago.
bool _isStageTargetCleared(const ProjectionStageValues& values, std::int64_t index);
// Shown by the nature schedule: always outside a run of a nature stage.
bool _isNatureTargetVisible(const ProjectionStageValues& values, std::int64_t index);
// A valid index whose type only stops bullets: always live.
bool _isPersistentCoverTarget(const ProjectionStageValues& values, std::int64_t index);
// Drawn and hit-tested at this build.
bool _isLiveTarget(const ProjectionStageValues& values, std::int64_t index);
// The target as placed on the stage: moved onto the paper sheet when the stage
// shows one, otherwise as stored.
StageTargetInstance _displayTarget(const ProjectionStageValues& values, const StageTargetInstance& target,
                                   Size constraints);
// The displayed target where it is at values.elapsed: on its waypoints, on its
// nature crossing or swaying in a situational stage.
StageTargetInstance _animatedStageTarget(const ProjectionStageValues& values, const StageTargetInstance& target,
                                         std::int64_t index);
StageTargetInstance _animatedSituationalTarget(const ProjectionStageValues& values,
                                               const StageTargetInstance& target, std::int64_t index);
StageTargetInstance _animatedNatureTarget(const ProjectionStageValues& values, const StageTargetInstance& target,
                                          std::int64_t index);

// One placed target of a build: where it is drawn and where it takes shots.
struct PlacedStageTarget {
    std::int64_t index = 0;       // into stageTargets
    StageTargetInstance target;   // displayed and animated
    TargetKind kind = TargetKind::ipsc;
    std::optional<std::string> imageSource;  // of its type, for the shape test
    double gongInches = 8;
    double distanceMeters = 0;
    Rect box;
    bool live = false;
};

// The stage at one build: every target and the moving object placed once for
// the build's run time, so that the hit test finds what is drawn. Main thread
// only: the shape test reads the target picture masks.
class ProjectionStageLayout {
public:
    ProjectionStageLayout(const ProjectionStageValues& values, Size constraints);

    Size constraints() const { return _constraints; }
    // Every stage target in index order, live or not.
    const std::vector<PlacedStageTarget>& targets() const { return _targets; }
    // The moving object's box, when the stage has one.
    const std::optional<Rect>& movingObjectBox() const { return _movingObjectBox; }
    // The paper sheet, when the stage shows targets on one.
    const std::optional<Rect>& physicalSheet() const { return _physicalSheet; }

    // The shot at a pixel of the stage: the moving object first, then the live
    // targets from the topmost down; a point in a target's box but off its shape
    // goes on to the targets below; nothing hit gives a screen shot at the point.
    ShotInput _shotInput(Point pixel) const;

private:
    Size _constraints;
    std::vector<PlacedStageTarget> _targets;
    std::optional<Rect> _movingObjectBox;
    std::optional<Rect> _physicalSheet;
};

}  // namespace tarvona
