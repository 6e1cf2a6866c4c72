#pragma once

#include <vector>

#include "app/walk_route/core/patrol_records.h"

namespace tarvona {

// The walk world is cut into segments of this many metres along the walk;
// segment s holds the objects near 7 s .. 7 s + 7.
inline constexpr double walkSegmentLength = 7.0;

// The lateral position of the path's centre line at world position z: it swings
// 1.1 m to either side with a period of about 190 m.
double walkPathX(double z);

// The 18 covers of segment (0 or more) of the layout worldSeed: the left
// hideout and its two background trees, the right hideout and its two trees,
// then twelve shrubs. The same seed and segment always give the same covers.
std::vector<PatrolCover> walkSegment(int worldSeed, int segment);

// The segments around a walker: those to show (first..last, in order; empty
// when last < first) and the cache's window, outside which segments are dropped.
struct WalkSegmentWindow {
    int first = 0;
    int last = 0;
    int keepFirst = 0;
    int keepLast = 0;
};
WalkSegmentWindow walkSegmentWindow(double distance);

}  // namespace tarvona
