#pragma once

#include <optional>

#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// One object of the walk world: a tree or shrub beside the path. Immutable.
struct PatrolCover {
    int id = 0;            // unique within one world layout
    int sprite = 0;        // index into the route's cover sprites (forest: 0 pine, 1 birch, 2 shrub)
    double x = 0;          // metres to the right of the walk's start line
    double z = 0;          // metres along the walk
    double height = 0;     // metres, of the drawn object
    bool hideout = false;  // an opponent may step out from behind it
    bool flipped = false;  // drawn mirrored

    friend bool operator==(const PatrolCover&, const PatrolCover&) = default;
};

// What a pose is: the walk's own, a journey's figure, cover or prop, or a
// journey's obstacle. The hit test treats them differently.
enum class PoseVariety { plain, journey, obstacle };

// One drawable and hittable thing in screen space: a cover or a figure as it
// stands this frame. Immutable; made anew on every call.
struct PatrolPose {
    Rect rect;                // sprite or whole walk-sheet frame; its bottom edge is the ground line
    double depth = 0;         // metres ahead of the walker; painters sort by it
    double blend = 0;         // 0..1, cross-fade from frame to the next frame
    double opacity = 1;       // 0..1, also scales the alpha in the hit test
    double shear = 0;         // a point h px above the bottom edge is drawn shear × h px further left
    int kind = 0;             // 0..2 cover sprite; 3 and up walk sheet kind − 3
    int frame = 0;            // walk-sheet frame 0..15, 0 for sprites
    bool flip = false;        // drawn mirrored
    std::optional<int> slot;  // encounter slot of a hittable opponent
    std::optional<int> id;    // the cover's id for covers
    PoseVariety variety = PoseVariety::plain;
};

// One opponent of a walk run. Only hitAt changes after the spawn.
struct PatrolEncounter {
    int number = 0;             // 1-based, in spawn order
    int actor = 0;              // 0 man, 1 woman: index into the route's walk sheets
    double born = 0;            // active time of the spawn
    double reaction = 0;        // seconds from the spawn until it reaches the walker
    double startDepth = 0;      // metres ahead of the walker at the spawn
    PatrolCover cover;          // the hideout it steps out from
    std::optional<double> hitAt;  // active time of the hit
};

// Of a tree sprite only the upper part of its opaque bounds is shown, and the
// base of what is shown fades out over the lowest share of the drawn rectangle;
// the painter and the hit test use the same two figures.
inline constexpr double treeShownShare = 0.945;
inline constexpr double treeFadeShare = 0.018;

// Where a point falls on a pose's picture, as fractions u (across) and v (down)
// of its rectangle: the shear undone about the bottom edge, then the mirroring.
// A rectangle without width or height gives fractions that are not finite.
struct PoseFractions {
    double u = 0;
    double v = 0;
};
PoseFractions poseFractions(const PatrolPose& pose, Point point);

}  // namespace tarvona
