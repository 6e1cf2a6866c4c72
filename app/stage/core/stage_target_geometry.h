#pragma once

#include <cstdint>

#include "app/stage/core/stage_target_instance.h"
#include "app/stage/core/target_kind.h"
#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// Where things stand on the projection stage, in logical pixels of a stage area
// W × H (constraints) with the origin at its top left and y downwards. Pure
// functions of their arguments.

// The size of a placed target at distanceMeters. A target with a physical
// diameter is as wide as an object of that diameter at that distance looks from
// the shooter's measured distance, on a picture whose width spans
// imageWidthMeters, and as high as its kind's natural box keeps it, so that a
// round plate stays round; without a diameter, or without a positive image
// width, it is the kind's natural box times scale (the stage's scale for that
// distance). Both are stretched by the target's own width and height scales.
Size _stageTargetSize(const StageTargetInstance& target, TargetKind kind, Size constraints, double scale,
                      double distanceMeters, double shooterDistanceMeters, double imageWidthMeters);

// The target's box: _stageTargetSize centred on its position.
Rect _stageTargetRect(const StageTargetInstance& target, TargetKind kind, Size constraints, double scale,
                      double distanceMeters, double shooterDistanceMeters, double imageWidthMeters);

// A portrait A4 sheet at real size for a target distanceMeters away, centred at
// (0.5 W, 0.53 H). shooterDistanceMeters and imageWidthMeters are the timer
// settings' measurements, which keep the image width positive.
Rect _physicalSheetRect(Size constraints, double distanceMeters, double shooterDistanceMeters,
                        double imageWidthMeters);

// The top-left corner of the moving object's box at runSeconds: it waits
// delaySeconds, runs repeatCount cycles of its path at speed cycles per second
// and then rests where it started. pathIndex and speedIndex are clamped into
// their catalogues.
Point _movingTargetPosition(Size constraints, std::int64_t pathIndex, std::int64_t speedIndex,
                            double delaySeconds, double repeatCount, double runSeconds);

// A tap on the start/stop control in the stage's bottom-right corner.
bool _isShotControlTap(Point local, Size constraints, bool panelOpen);
// A tap that is a shot: on the training area, below the top bar, above the
// control bar and beside the score overlay in the top-right corner.
bool _isTrainingAreaTap(Point local, Size constraints, bool panelOpen);

}  // namespace tarvona
