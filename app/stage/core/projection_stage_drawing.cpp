/*
 * Works out what is painted around the targets and returns it as plain rectangles, indices, shots
 * and texts; nothing is kept between calls. _physicalTargets picks the targets on which both the
 * board and the ghosts rest, so both vanish when inactive targets are hidden. The hole and cross
 * functions filter the shot list without reordering it. Places are taken as stored, except in
 * _lowLightFocus, which follows a target's motion.
 */
#include "app/stage/core/projection_stage_drawing.h"

#include <algorithm>
#include <cmath>

#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/stage_target_geometry.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

// holesFor, _missMarks and _movingObjectHoles return empty lists unless the scenario has this
// feature.
constexpr const char* holesFeature = "Pokazuj przestrzeliny";

// Has to come before an index is cast to std::size_t: a negative one would turn into a huge
// position.
bool validIndex(const ProjectionStageValues& values, std::int64_t index) {
    return index >= 0 && index < std::int64_t(values.stageTargets.size());
}

// Compares the coordinates exactly, so targets share a place only when their stored numbers are
// equal; a tiny difference makes two places.
bool samePlace(const StageTargetInstance& a, const StageTargetInstance& b) { return a.position == b.position; }

}  // namespace

std::vector<std::int64_t> _physicalTargets(const ProjectionStageValues& values) {
    std::vector<std::int64_t> found;
    if (!values.scenario.showInactiveTargets) return found;
    for (std::size_t i = 0; i < values.stageTargets.size(); ++i) {
        if (values.stageTargets[i].physicalDiameterMeters) found.push_back(std::int64_t(i));
    }
    return found;
}

Rect fittedBoardRect(const Rect& board, const Rect& around, const Rect& area) {
    const Point c = around.centre();
    // Shrinking about a middle outside the area could never bring the board inside it.
    if (!area.containsClosed(c)) return board;
    // For each side, the share of the board's reach from the middle that the
    // area allows, and the share that the held box needs.
    double allowed = 1;
    double needed = 0;
    // Example: the board reaches 100 to one side, the area 80 and the held box 50, so allowed
    // becomes 0.8 and needed 0.5. The tightest side decides both values.
    const auto side = [&](double boardReach, double areaReach, double aroundReach) {
        // A side with no reach has nothing to shrink and would divide by zero.
        if (boardReach <= 0) return;
        if (areaReach < boardReach) allowed = std::min(allowed, std::max(areaReach, 0.0) / boardReach);
        needed = std::max(needed, aroundReach / boardReach);
    };
    side(c.x - board.left, c.x - area.left, c.x - around.left);
    side(board.right - c.x, area.right - c.x, around.right - c.x);
    side(c.y - board.top, c.y - area.top, c.y - around.top);
    side(board.bottom - c.y, area.bottom - c.y, around.bottom - c.y);
    // needed wins over allowed: with an area reach of 30 in place of 80, k is 0.5, not 0.3.
    // Capping needed at 1 keeps the lower bound of std::clamp from passing the upper one and the
    // board from growing.
    const double k = std::clamp(allowed, std::min(needed, 1.0), 1.0);
    // One factor for all four sides keeps the board's shape and the relative place of the middle.
    return {c.x - k * (c.x - board.left), c.y - k * (c.y - board.top), c.x + k * (board.right - c.x),
            c.y + k * (board.bottom - c.y)};
}

std::optional<Rect> _stageBoardRect(const ProjectionStageValues& values, Size constraints,
                                    std::optional<Rect> freeArea) {
    const std::vector<std::int64_t> physical = _physicalTargets(values);
    // From here on the list is not empty, which front() and the infinite starting bounds below
    // rely on.
    if (physical.size() < 2) return std::nullopt;
    const StageTargetInstance& first = values.stageTargets[std::size_t(physical.front())];
    const double firstDistance = catalogueEntry(values.distances, first.distanceIndex);
    if (values.scenario.physicalTargetSheet) {
        return _physicalSheetRect(constraints, firstDistance, values.measuredShooterDistanceMeters,
                                  values.measuredImageWidthMeters);
    }
    const TargetKind kind = catalogueEntry(values.targetTypes, first.targetTypeIndex).kind;
    // Without a scale function targets are drawn at scale 1.
    const double scale =
        values.targetScaleForDistance ? values.targetScaleForDistance(constraints, firstDistance) : 1.0;
    const Size size = _stageTargetSize(first, kind, constraints, scale, firstDistance,
                                       values.measuredShooterDistanceMeters, values.measuredImageWidthMeters);
    // The margin comes from the first physical target alone, even when the others are larger. A
    // width of 100 gives 115 at the left, right and bottom and 178.25 at the top; tiny targets
    // still get 24.
    const double w = std::max(1.15 * size.width, 24.0);
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const std::int64_t index : physical) {
        const Point p = values.stageTargets[std::size_t(index)].position;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Stored positions are fractions of the stage, so they are multiplied by its size before the
    // pixel margin is added.
    const Rect board{minX * constraints.width - w, minY * constraints.height - 1.55 * w,
                     maxX * constraints.width + w, maxY * constraints.height + w};
    if (!freeArea) return board;
    // Unlike the margin above, this box joins the real boxes of all physical targets, each at its
    // own kind, distance and scale, because none of them may stick out of the shrunk board.
    Rect around{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const std::int64_t index : physical) {
        const StageTargetInstance& target = values.stageTargets[std::size_t(index)];
        const TargetKind targetKind = catalogueEntry(values.targetTypes, target.targetTypeIndex).kind;
        const double distance = catalogueEntry(values.distances, target.distanceIndex);
        const double targetScale =
            values.targetScaleForDistance ? values.targetScaleForDistance(constraints, distance) : 1.0;
        const Rect box = _stageTargetRect(target, targetKind, constraints, targetScale, distance,
                                          values.measuredShooterDistanceMeters, values.measuredImageWidthMeters);
        around = {std::min(around.left, box.left), std::min(around.top, box.top), std::max(around.right, box.right),
                  std::max(around.bottom, box.bottom)};
    }
    return fittedBoardRect(board, around, *freeArea);
}

std::vector<std::int64_t> _inactivePhysicalTargetGhosts(const ProjectionStageValues& values) {
    std::vector<std::int64_t> ghosts;
    for (const std::int64_t index : _physicalTargets(values)) {
        const StageTargetInstance& target = values.stageTargets[std::size_t(index)];
        // The search covers every earlier target, physical or not, so an earlier target without a
        // diameter at the same place also suppresses the ghost.
        const auto end = values.stageTargets.begin() + index;
        const bool firstHere = std::none_of(values.stageTargets.begin(), end, [&](const StageTargetInstance& other) {
            return samePlace(other, target);
        });
        if (firstHere) ghosts.push_back(index);
    }
    return ghosts;
}

std::vector<ShotRow> holesFor(const ProjectionStageValues& values, std::int64_t index) {
    std::vector<ShotRow> holes;
    if (!values.scenario.hasFeature(holesFeature) || !validIndex(values, index)) return holes;
    const StageTargetInstance& target = values.stageTargets[std::size_t(index)];
    for (const ShotRow& shot : values.shots) {
        if (!shot.isHit || shot.attachment != ShotAttachment::screen || !shot.stageTargetIndex) continue;
        const std::int64_t hit = *shot.stageTargetIndex;
        // A shot may name a target that is not in the list; it is passed over before its index is
        // used.
        if (!validIndex(values, hit)) continue;
        // With targets 2 and 5 at one place, a hit on 5 appears in the holes of both while
        // inactive targets are shown, and otherwise only in those of 5.
        const bool shared =
            values.scenario.showInactiveTargets && samePlace(values.stageTargets[std::size_t(hit)], target);
        if (hit == index || shared) holes.push_back(shot);
    }
    return holes;
}

std::vector<ShotRow> _missMarks(const ProjectionStageValues& values) {
    std::vector<ShotRow> misses;
    if (!values.scenario.showInactiveTargets || !values.scenario.hasFeature(holesFeature)) return misses;
    std::copy_if(values.shots.begin(), values.shots.end(), std::back_inserter(misses), [](const ShotRow& shot) {
        return !shot.isHit && shot.attachment == ShotAttachment::screen;
    });
    return misses;
}

std::vector<ShotRow> _movingObjectHoles(const ProjectionStageValues& values) {
    std::vector<ShotRow> holes;
    if (!values.scenario.hasFeature(holesFeature)) return holes;
    std::copy_if(values.shots.begin(), values.shots.end(), std::back_inserter(holes), [](const ShotRow& shot) {
        return shot.isHit && shot.attachment == ShotAttachment::movingObject;
    });
    return holes;
}

Point _lowLightFocus(const ProjectionStageValues& values, Size constraints) {
    // Goes from the back and skips indices that name no target, so a bad last entry does not send
    // the light to the default place.
    for (auto it = values.visibleTargets.rbegin(); it != values.visibleTargets.rend(); ++it) {
        if (!validIndex(values, *it)) continue;
        const Point at = _animatedStageTarget(values, values.stageTargets[std::size_t(*it)], *it).position;
        return {at.x * constraints.width, at.y * constraints.height};
    }
    return {0.52 * constraints.width, 0.52 * constraints.height};
}

LowLightSpot lowLightSpot(Point focus, Size constraints) {
    const double w = constraints.width;
    const double h = constraints.height;
    // std::clamp on a NaN focus would keep the NaN: fall back to the low edge.
    const auto keep = [](double v, double low, double high) { return std::isnan(v) ? low : std::clamp(v, low, high); };
    // On a stage of 1000 × 500 the centre stays within 180 to 820 across and 100 to 390 down, and
    // the radius is 170.
    return {{keep(focus.x, 0.18 * w, 0.82 * w), keep(focus.y, 0.2 * h, 0.78 * h)}, 0.34 * std::min(w, h)};
}

std::optional<Point> dotTortureFocus(const ProjectionStageValues& values) {
    if (!values.running || values.visibleTargets.empty()) return std::nullopt;
    // Only the first entry counts: when it names no target there is no dot, and later entries are
    // not tried.
    const std::int64_t first = values.visibleTargets.front();
    if (!validIndex(values, first)) return std::nullopt;
    return values.stageTargets[std::size_t(first)].position;
}

int dotTortureDistanceMeters(const ProjectionStageValues& values) {
    // Without targets the stage's own distance is used, so the sheet still has a number to print.
    const std::int64_t index = values.stageTargets.empty() ? values.distanceIndex
                                                           : values.stageTargets.front().distanceIndex;
    return clampRound<int>(catalogueEntry(values.distances, index));
}

double holeDiameter(const StageTargetInstance& target, double boxWidth, double hitMarkerDiameter) {
    if (!target.physicalDiameterMeters) return hitMarkerDiameter;
    // A box 50 wide allows a hole of 14, one 20 wide allows 8 instead of 5.6. The outer minimum
    // means a marker that is already smaller is never enlarged.
    return std::min(hitMarkerDiameter, std::max(0.28 * boxWidth, 8.0));
}

std::string distanceBadgeText(double distanceMeters) {
    return std::to_string(clampTruncate<std::int64_t>(distanceMeters)) + " m";
}

bool carriesDistanceBadge(TargetKind kind) {
    return kind != TargetKind::boarCutout && kind != TargetKind::boarPseudo3d && kind != TargetKind::boarWalkSprite;
}

}  // namespace tarvona
