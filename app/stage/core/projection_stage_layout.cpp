/*
 * Works out where everything on the stage stands at one run time and what a shot strikes there.
 * The constructor takes each stored target through the sheet mapping and then its motion, and only
 * afterwards looks up its distance and box, because motion can change the distance. No motion
 * state is kept here: places are computed anew from run time, index and hits. _shotInput reads
 * what the constructor stored, so another run time or stage size needs a new layout.
 */
#include "app/stage/core/projection_stage_layout.h"

#include <algorithm>
#include <cmath>

#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/gong_definition.h"
#include "app/stage/core/motion_definitions.h"
#include "app/stage/core/moving_object_definition.h"
#include "app/stage/core/stage_target_geometry.h"
#include "app/stage/core/target_scoring_engine.h"
#include "engine/core/letter_case.h"

namespace tarvona {

namespace {

// A nature target stays away this long after a hit.
constexpr double natureClearedSeconds = 0.85;
// The nature schedule repeats every 3600 cycles (lcm of 16, 100 and 45), so its
// cycle number is reduced to that range before any sum that might overflow.
constexpr std::int64_t natureSchedulePeriod = 3600;

// The % operator keeps the sign of the dividend, so -1 % 3 is -1 and becomes 2 here. modulus must
// be positive.
std::int64_t nonNegativeModulo(std::int64_t value, std::int64_t modulus) {
    const std::int64_t r = value % modulus;
    return r < 0 ? r + modulus : r;
}

bool validIndex(const ProjectionStageValues& values, std::int64_t index) {
    return index >= 0 && index < std::int64_t(values.stageTargets.size());
}

const TargetTypeDefinition& typeOf(const ProjectionStageValues& values, const StageTargetInstance& target) {
    return catalogueEntry(values.targetTypes, target.targetTypeIndex);
}

// The cycle of nature target i at the build's run time.
struct NatureCycle {
    std::int64_t number = 0;  // k, reduced to the schedule's period
    double timeInCycle = 0;   // t
    double window = 0;        // how long the target is up in this cycle
};

NatureCycle natureCycle(const ProjectionStageValues& values, std::int64_t index) {
    // Cycles last 4.8, 5.45 or 6.1 seconds, by index modulo 3.
    const double length = 4.8 + 0.65 * double(nonNegativeModulo(index, 3));
    // Each index starts 1.17 seconds further into its cycle, so the targets do not rise together.
    const double u = values.elapsed + 1.17 * double(index);
    const double cycles = std::floor(u / length);
    NatureCycle cycle;
    cycle.timeInCycle = std::isfinite(cycles) ? u - cycles * length : 0;
    // Reduced while still a double, since converting one beyond the 64-bit range is undefined; a
    // non-finite count becomes cycle 0.
    const double reduced = std::isfinite(cycles) ? std::fmod(cycles, double(natureSchedulePeriod)) : 0;
    cycle.number = nonNegativeModulo(std::int64_t(reduced), natureSchedulePeriod);
    const std::int64_t i = nonNegativeModulo(index, natureSchedulePeriod);
    // The mask leaves 0 to 15 tenths, so a window lasts 2.6 to 4.1 seconds and ends before even
    // the shortest cycle does. Index 1 in cycle 2 gives 37 & 15 = 5, thus 3.1 seconds.
    cycle.window = 2.6 + double((13 * cycle.number + 11 * i) & 15) / 10;
    return cycle;
}

std::optional<Rect> sheetFor(const ProjectionStageValues& values, Size constraints) {
    if (!values.scenario.physicalTargetSheet) return std::nullopt;
    // One sheet serves all targets, so the first target's distance sets its size; without targets
    // the stage's own distance does.
    const std::int64_t distanceIndex =
        values.stageTargets.empty() ? values.distanceIndex : values.stageTargets.front().distanceIndex;
    return _physicalSheetRect(constraints, catalogueEntry(values.distances, distanceIndex),
                              values.measuredShooterDistanceMeters, values.measuredImageWidthMeters);
}

bool movingObjectPresent(const StageConfiguration& scenario) {
    return scenario.movingTargets && scenario.hasFeature("Cele ruchome");
}

}  // namespace

bool _isNatureScenario(const StageConfiguration& scenario) { return upperCaseText(scenario.name) == "NATURA"; }

int _natureTargetHitCount(const std::vector<ShotRow>& shots, std::int64_t index) {
    // An empty stageTargetIndex never equals a number, so hits on no listed target are not
    // counted.
    return int(std::count_if(shots.begin(), shots.end(),
                             [&](const ShotRow& shot) { return shot.isHit && shot.stageTargetIndex == index; }));
}

std::optional<ShotRow> _lastNatureTargetHit(const std::vector<ShotRow>& shots, std::int64_t index) {
    // The first match is taken as the newest, which relies on shots being listed newest first.
    const auto newest = std::find_if(shots.begin(), shots.end(), [&](const ShotRow& shot) {
        return shot.isHit && shot.stageTargetIndex == index;
    });
    if (newest == shots.end()) return std::nullopt;
    return *newest;
}

bool _isStageTargetCleared(const ProjectionStageValues& values, std::int64_t index) {
    const auto hit = _lastNatureTargetHit(values.shots, index);
    return hit && values.elapsed - hit->time < natureClearedSeconds;
}

bool _isNatureTargetVisible(const ProjectionStageValues& values, std::int64_t index) {
    // The schedule applies only to a running nature stage; elsewhere it hides nothing.
    if (!values.running || !_isNatureScenario(values.scenario)) return true;
    if (_isStageTargetCleared(values, index)) return false;
    const NatureCycle cycle = natureCycle(values, index);
    const std::int64_t i = nonNegativeModulo(index, natureSchedulePeriod);
    // 76 of the 100 remainders let the target rise. For index 0, cycle 1 gives 29 and it appears,
    // while cycle 3 gives 87 and it stays down for the whole cycle.
    return nonNegativeModulo(29 * cycle.number + 17 * i, 100) < 76 && cycle.timeInCycle < cycle.window;
}

bool _isPersistentCoverTarget(const ProjectionStageValues& values, std::int64_t index) {
    return validIndex(values, index) && typeOf(values, values.stageTargets[std::size_t(index)]).isObstacleOnly();
}

bool _isLiveTarget(const ProjectionStageValues& values, std::int64_t index) {
    // Cover is live even when visibleTargets does not list it, and the nature schedule cannot hide
    // it.
    if (_isPersistentCoverTarget(values, index)) return true;
    const bool visible = std::find(values.visibleTargets.begin(), values.visibleTargets.end(), index) !=
                         values.visibleTargets.end();
    return visible && _isNatureTargetVisible(values, index);
}

StageTargetInstance _displayTarget(const ProjectionStageValues& values, const StageTargetInstance& target,
                                   Size constraints) {
    const auto sheet = sheetFor(values, constraints);
    if (!sheet) return target;
    StageTargetInstance shown = target;
    // Turns a fraction of the sheet into a fraction of the stage: with the sheet at 200, 600 wide,
    // on a stage 1000 wide, 0.25 becomes 0.35.
    shown.position = {(sheet->left + target.position.x * sheet->width()) / constraints.width,
                      (sheet->top + target.position.y * sheet->height()) / constraints.height};
    return shown;
}

StageTargetInstance _animatedStageTarget(const ProjectionStageValues& values, const StageTargetInstance& target,
                                         std::int64_t index) {
    // A target's own motion comes before the scenario's. While nothing runs it rests at its stored
    // place and does not fall through to the other two animations.
    if (target.motion) {
        if (!values.running) return target;
        StageTargetInstance moved = target;
        moved.position = target.motion->positionAt(target.position, values.elapsed);
        return moved;
    }
    if (_isNatureScenario(values.scenario)) return _animatedNatureTarget(values, target, index);
    return _animatedSituationalTarget(values, target, index);
}

StageTargetInstance _animatedSituationalTarget(const ProjectionStageValues& values,
                                               const StageTargetInstance& target, std::int64_t index) {
    if (!values.running || values.scenario.category != "SYTUACYJNE" || typeOf(values, target).isObstacleOnly()) {
        return target;
    }
    const double i = double(index);
    // Index sets both pace and starting phase, so neighbouring targets do not sway in step.
    const double c = values.elapsed * (0.11 * i + 0.85) + 1.7 * i;
    const double drift = values.scenario.reactionMode == "standard" ? 0.012 * std::sin(0.65 * c)
                                                                     : 0.028 * std::sin(1.25 * c);
    // The sideways sway stays within 0.030 of the stage width in "standard" mode and 0.046 in the
    // others; the vertical one stays within 0.006 of the height.
    const double dx = 0.018 * std::sin(c) + drift;
    const double dy = 0.006 * std::sin(0.55 * c);
    StageTargetInstance swayed = target;
    // The limits apply to the stored place too: a target stored at y 0.2 stands at 0.28 while the
    // stage runs.
    swayed.position = {std::clamp(target.position.x + dx, 0.04, 0.96),
                       std::clamp(target.position.y + dy, 0.28, 0.86)};
    return swayed;
}

StageTargetInstance _animatedNatureTarget(const ProjectionStageValues& values, const StageTargetInstance& target,
                                          std::int64_t index) {
    if (!values.running || !_isNatureScenario(values.scenario)) return target;
    const NatureCycle cycle = natureCycle(values, index);
    const std::int64_t k = cycle.number;
    const std::int64_t i = nonNegativeModulo(index, natureSchedulePeriod);
    // Hits feed the pace and the row below, so a hit moves the target to another row;
    // _isNatureTargetVisible hides it just after the hit, which covers the jump.
    const std::int64_t hits = _natureTargetHitCount(values.shots, index);
    const double speed = catalogueEntry(motionSpeedCatalogue(), values.motionSpeedIndex).speed;
    const double m = double(nonNegativeModulo(19 * k + 23 * hits + 31 * i, 45));
    // Dividing by 0.18 makes the middle catalogue speed count as 1. m runs from 0 to 44, which
    // varies the pace from 0.84 to 1.28; at half the window, middle speed and m = 16, progress is
    // 0.5.
    const double progress =
        std::clamp(cycle.timeInCycle / cycle.window * (speed / 0.18) * (m / 100 + 0.84), 0.0, 1.12);
    // An odd sum crosses from right to left, an even one from left to right. Progress 0 lies at
    // 1.08 or -0.08, just off the stage, and the clamp below holds it at the edge.
    const double g = (k + i) % 2 == 1 ? 1.08 - 1.18 * progress : 1.18 * progress - 0.08;
    // One row sets both height and distance: row 0 stands at 0.83 with distance index 10, row 15
    // at 0.56 with index 25.
    const std::int64_t row = (7 * k + 5 * hits + 3 * i) & 15;
    StageTargetInstance crossing = target;
    crossing.position = {std::clamp(g, 0.02, 0.98), std::clamp(0.83 - 0.018 * double(row), 0.5, 0.84)};
    crossing.distanceIndex = row + 10;
    return crossing;
}

ProjectionStageLayout::ProjectionStageLayout(const ProjectionStageValues& values, Size constraints)
    : _constraints(constraints), _physicalSheet(sheetFor(values, constraints)) {
    _targets.reserve(values.stageTargets.size());
    for (std::size_t n = 0; n < values.stageTargets.size(); ++n) {
        const auto index = std::int64_t(n);
        PlacedStageTarget placed;
        placed.index = index;
        // The sheet mapping goes first because the motions work in fractions of the stage, not of
        // the sheet.
        placed.target =
            _animatedStageTarget(values, _displayTarget(values, values.stageTargets[n], constraints), index);
        const TargetTypeDefinition& type = typeOf(values, placed.target);
        placed.kind = type.kind;
        placed.imageSource = TargetScoringEngine::imageSource(type.kind, type.imageSource);
        placed.gongInches = catalogueEntry(gongCatalogue(), placed.target.gongIndex).inches;
        // Read from the animated target, whose distance index a nature crossing has replaced; the
        // scale and box below depend on it.
        placed.distanceMeters = catalogueEntry(values.distances, placed.target.distanceIndex);
        const double scale = values.targetScaleForDistance
                                 ? values.targetScaleForDistance(constraints, placed.distanceMeters)
                                 : 1.0;
        placed.box = _stageTargetRect(placed.target, placed.kind, constraints, scale, placed.distanceMeters,
                                      values.measuredShooterDistanceMeters, values.measuredImageWidthMeters);
        // Targets that are not live are stored as well, so a target's place in _targets equals its
        // index.
        placed.live = _isLiveTarget(values, index);
        _targets.push_back(std::move(placed));
    }
    if (movingObjectPresent(values.scenario)) {
        const MovingObjectDefinition& object = catalogueEntry(movingObjectCatalogue(), values.movingObjectIndex);
        const Point topLeft =
            _movingTargetPosition(constraints, values.motionPathIndex, values.motionSpeedIndex,
                                  values.motionDelaySeconds, values.motionRepeatCount, values.elapsed);
        _movingObjectBox = Rect{topLeft.x, topLeft.y, topLeft.x + object.width, topLeft.y + object.height};
    }
}

ShotInput ProjectionStageLayout::_shotInput(Point pixel) const {
    // Positions are passed on as fractions of the stage, so they do not depend on its pixel size.
    const Point position{pixel.x / _constraints.width, pixel.y / _constraints.height};
    const auto localIn = [&](const Rect& box) {
        return Point{(pixel.x - box.left) / box.width(), (pixel.y - box.top) / box.height()};
    };
    // The moving object is tested before any target and so counts as being in front. Its whole box
    // is a hit, without a test of its outline.
    if (_movingObjectBox && _movingObjectBox->containsHalfOpen(pixel)) {
        return {position, ShotAttachment::movingObject, localIn(*_movingObjectBox), std::nullopt};
    }
    // Goes backwards so that, where boxes overlap, the target with the higher index takes the
    // shot.
    for (auto placed = _targets.rbegin(); placed != _targets.rend(); ++placed) {
        if (!placed->live || !placed->box.containsHalfOpen(pixel)) continue;
        const Point local = localIn(placed->box);
        // A shot inside the box but off the target's shape goes on to the targets behind it.
        if (TargetScoringEngine::covers(placed->kind, local, placed->imageSource, placed->gongInches)) {
            return {position, ShotAttachment::screen, local, placed->index};
        }
    }
    // A miss has no box to measure in, so its local point is the stage position itself.
    return {position, ShotAttachment::screen, position, std::nullopt};
}

}  // namespace tarvona
