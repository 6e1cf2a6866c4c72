#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/stage/core/projection_stage_layout.h"

namespace tarvona {

// What the projection stage draws besides the targets' own places: the board
// behind physical targets, the ghosts of inactive physical targets, the holes of
// each target, the low-light spot and the real-size sheet's focus. Pure
// functions of the build's values and the stage size in logical pixels.

// The targets with a physical diameter, in index order; only when the stage
// shows inactive targets.
std::vector<std::int64_t> _physicalTargets(const ProjectionStageValues& values);

// The rectangle of the paper sheet or the target board: none with fewer than two
// physical targets; the sheet (at its real size) with the paper-sheet flag;
// otherwise the box around the physical targets' stored centres, grown by the
// first one's width, 1.55 times that above. Given the free part of the stage
// (between its top bar and its control bar), a board that would reach under
// the bars is shrunk about the middle of the physical targets, keeping its
// shape, until it lies inside, but never so far that a physical target's box
// sticks out of it.
std::optional<Rect> _stageBoardRect(const ProjectionStageValues& values, Size constraints,
                                    std::optional<Rect> freeArea = std::nullopt);

// board shrunk about the middle of around (the box it must keep holding) so far
// that it lies inside area, but no further than around allows; unchanged when it
// lies inside already or when the middle lies outside area.
Rect fittedBoardRect(const Rect& board, const Rect& around, const Rect& area);

// The physical targets shown as inactive ghosts: each is the first target at its
// stored position.
std::vector<std::int64_t> _inactivePhysicalTargetGhosts(const ProjectionStageValues& values);

// The holes of target index: the hits on the screen attached to it, and, when the
// stage shows inactive targets, those of every target at the same stored place.
// None unless the stage feature "Pokazuj przestrzeliny" is on. Newest first.
std::vector<ShotRow> holesFor(const ProjectionStageValues& values, std::int64_t index);

// The shots that missed on the screen, marked with a cross when the stage shows
// inactive targets and its holes. Newest first.
std::vector<ShotRow> _missMarks(const ProjectionStageValues& values);

// The shots that hit the moving object, when the stage shows its holes.
std::vector<ShotRow> _movingObjectHoles(const ProjectionStageValues& values);

// Where the low-light veil opens: the last shown target that exists, where it is
// at this run time (without the sheet mapping), in pixels; the middle of the
// stage a little right and down when none is shown.
Point _lowLightFocus(const ProjectionStageValues& values, Size constraints);

struct LowLightSpot {
    Point centre;
    double radius = 0;
};
// The clear disc of the veil: the focus kept 18 % of the width from the sides,
// 20 % of the height from the top and 22 % from the bottom; radius 0.34 × the
// shorter side.
LowLightSpot lowLightSpot(Point focus, Size constraints);

// The dot of the real-size sheet under the active target: the stored sheet point
// of the first shown target, while a run is armed.
std::optional<Point> dotTortureFocus(const ProjectionStageValues& values);
// The distance printed on the sheet: the first target's, in whole metres.
int dotTortureDistanceMeters(const ProjectionStageValues& values);

// The diameter of a hole on a target whose box is boxWidth wide: the stage's
// marker diameter, smaller on a small physical target.
double holeDiameter(const StageTargetInstance& target, double boxWidth, double hitMarkerDiameter);

// The distance badge's text: whole metres, the fraction cut off, and " m".
std::string distanceBadgeText(double distanceMeters);
// Boars carry no distance badge.
bool carriesDistanceBadge(TargetKind kind);

}  // namespace tarvona
