/*
 * Computes where targets, a paper sheet and a moving object lie on the stage in pixels, and which
 * taps belong to the shot control or the training area. Physical sizes follow one proportion: the
 * share of the picture's width in metres, times shooter distance over target distance. The
 * functions keep no state between calls.
 */
#include "app/stage/core/stage_target_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/motion_definitions.h"
#include "app/stage/core/natural_target_size.h"

namespace tarvona {

namespace {

// The A4 sheet, portrait, in metres.
constexpr double sheetWidthMeters = 0.21;
constexpr double sheetHeightOverWidth = 297.0 / 210.0;

// The moving object's box is placed from its path point by this offset.
constexpr Point movingObjectAnchor{76, 104};

}  // namespace

Size _stageTargetSize(const StageTargetInstance& target, TargetKind kind, Size constraints, double scale,
                      double distanceMeters, double shooterDistanceMeters, double imageWidthMeters) {
    const double diameter = target.physicalDiameterMeters.value_or(0);
    const Size natural = naturalTargetSize(kind);
    // Without a known diameter and picture width the natural size times scale is used; the
    // physical branch ignores scale.
    if (diameter > 0 && imageWidthMeters > 0) {
        // A 0.5 m target at 20 m, with the shooter at 10 m and a picture 4 m and 1600 px wide,
        // gives 1600 * 0.5 * 10 / 20 / 4 = 100 px. distanceMeters must not be zero.
        const double side =
            constraints.width * diameter * shooterDistanceMeters / distanceMeters / imageWidthMeters;
        // The diameter sets the width; the height follows from the kind's natural proportions
        // before its own scale applies.
        return {side * target.widthScale, side * natural.height / natural.width * target.heightScale};
    }
    return {natural.width * scale * target.widthScale, natural.height * scale * target.heightScale};
}

Rect _stageTargetRect(const StageTargetInstance& target, TargetKind kind, Size constraints, double scale,
                      double distanceMeters, double shooterDistanceMeters, double imageWidthMeters) {
    const Size size =
        _stageTargetSize(target, kind, constraints, scale, distanceMeters, shooterDistanceMeters, imageWidthMeters);
    const double cx = target.position.x * constraints.width;
    const double cy = target.position.y * constraints.height;
    return {cx - size.width / 2, cy - size.height / 2, cx + size.width / 2, cy + size.height / 2};
}

// The sheet is centred across the stage and slightly below its middle. Both distanceMeters and
// imageWidthMeters are divisors and must be above zero.
Rect _physicalSheetRect(Size constraints, double distanceMeters, double shooterDistanceMeters,
                        double imageWidthMeters) {
    const double width =
        sheetWidthMeters * constraints.width * shooterDistanceMeters / distanceMeters / imageWidthMeters;
    const double height = width * sheetHeightOverWidth;
    const double cx = 0.5 * constraints.width;
    const double cy = 0.53 * constraints.height;
    return {cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2};
}

Point _movingTargetPosition(Size constraints, std::int64_t pathIndex, std::int64_t speedIndex,
                            double delaySeconds, double repeatCount, double runSeconds) {
    const std::string& path = catalogueEntry(motionPathCatalogue(), pathIndex).name;
    const double speed = catalogueEntry(motionSpeedCatalogue(), speedIndex).speed;
    // One full swing takes 1 / speed seconds, so this is the time of repeatCount swings. At speed
    // 0.5 and 3 repeats it is 6 s, where phi is 3 pi and the object is back at its centre point.
    const double lastSecond = std::max(0.0, repeatCount / speed);
    // Holds the object at its start during the delay and at its last position once the repeats are
    // done.
    const double t = std::clamp(std::max(runSeconds - delaySeconds, 0.0), 0.0, lastSecond);
    const double phi = std::numbers::pi * speed * t;
    const double w = constraints.width;
    const double h = constraints.height;
    double cx = 0.68 * w;
    double cy = 0.48 * h;
    // "Góra-dół" moves only vertically. "Ósemka" adds a vertical swing at twice the horizontal
    // rate, which draws a figure eight; other paths stay horizontal. The texts must match the
    // catalogue's names exactly.
    if (path != "Góra-dół") cx += 0.12 * w * std::sin(2 * phi);
    if (path == "Ósemka") cy += 0.12 * h * std::sin(4 * phi);
    if (path == "Góra-dół") cy += 0.12 * h * std::sin(2 * phi);
    return Point{cx, cy} - movingObjectAnchor;
}

bool _isShotControlTap(Point local, Size constraints, bool panelOpen) {
    if (panelOpen) return false;
    // A box of 200 by 66 px, 24 px from the right and bottom edges.
    const Rect control{constraints.width - 224, constraints.height - 90, constraints.width - 24,
                       constraints.height - 24};
    return control.containsClosed(local);
}

bool _isTrainingAreaTap(Point local, Size constraints, bool panelOpen) {
    if (panelOpen) return false;
    if (local.y < 86 || local.y > constraints.height - 110) return false;
    // On a 1280 by 720 stage, y from 86 to 610 passes the test above, and this takes out x beyond
    // 990 with y under 360.
    const bool underScoreOverlay = local.x > constraints.width - 290 && local.y < 360;
    return !underScoreOverlay && !_isShotControlTap(local, constraints, panelOpen);
}

}  // namespace tarvona
