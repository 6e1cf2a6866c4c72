/*
 * Builds the covers of one walk segment from a seed and works out which segments surround a
 * walker. One generator serves the hideouts and trees and a second the shrubs, both seeded from
 * the world seed and the segment number, so a dropped segment can be rebuilt identically. The
 * order of the draws is part of the layout: adding, removing or moving one changes the values
 * drawn after it.
 */
#include "app/walk_route/core/walk_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/checked_convert.h"
#include "engine/core/seeded_random.h"

namespace tarvona {

namespace {

constexpr int segmentCovers = 18;
constexpr int shrubsPerSegment = 12;
constexpr int segmentsBehind = 1;
constexpr int segmentsAhead = 9;
constexpr int cachedBehind = 2;
constexpr int cachedAhead = 12;
// Far beyond any walk (70 000 km), and small enough that every cover id of
// every segment fits an int.
constexpr int lastSegment = 10'000'000;

constexpr double shrubHeight = 1.65;

SeededRandom generator(std::int64_t seed) { return SeededRandom(static_cast<std::uint64_t>(seed)); }

int nextInt(SeededRandom& random, int bound) { return static_cast<int>(random.nextBelow(static_cast<std::uint64_t>(bound))); }

// One side's hideout and its two background trees; side −1 left, +1 right.
void addSide(std::vector<PatrolCover>& covers, SeededRandom& g, int segment, int side, double base) {
    PatrolCover hideout;
    hideout.sprite = nextInt(g, 3);
    hideout.z = base + 1.2 * g.nextDouble();
    hideout.x = walkPathX(hideout.z) + side * (2.1 + 0.25 * g.nextDouble());
    hideout.height = hideout.sprite == 2 ? shrubHeight : 8.5 + g.nextDouble();
    hideout.flipped = g.nextBool();
    // Segment 3 gets ids 30 (left hideout), 32 and 33 (left trees), 31 (right hideout), 35 and 36
    // (right trees).
    hideout.id = 10 * segment + (side > 0 ? 1 : 0);
    hideout.hideout = true;
    covers.push_back(hideout);
    for (int j = 0; j < 2; ++j) {
        PatrolCover tree;
        tree.z = base + 2.5 * j + g.nextDouble();
        tree.sprite = nextInt(g, 2);
        // The first tree stands 4 to 6 m from the path's centre and the second 6 to 8 m, both
        // behind the hideout at 2.1 to 2.35 m.
        tree.x = walkPathX(tree.z) + side * (4 + 2 * j + 2 * g.nextDouble());
        tree.height = 8 + 4 * g.nextDouble();
        tree.flipped = g.nextBool();
        tree.id = 10 * segment + (side > 0 ? 5 : 2) + j;
        covers.push_back(tree);
    }
}

}  // namespace

double walkPathX(double z) { return 1.1 * std::sin(0.033 * z); }

std::vector<PatrolCover> walkSegment(int worldSeed, int segment) {
    std::vector<PatrolCover> covers;
    covers.reserve(segmentCovers);
    const double base = walkSegmentLength * segment + 5;
    SeededRandom g = generator(std::int64_t{worldSeed} + 7919 * std::int64_t{segment});
    addSide(covers, g, segment, -1, base);
    addSide(covers, g, segment, +1, base);
    SeededRandom s = generator(std::int64_t{worldSeed} + 3571 * std::int64_t{segment} + 91);
    for (int i = 0; i < shrubsPerSegment; ++i) {
        PatrolCover shrub;
        shrub.z = base - 2 + 7 * s.nextDouble();
        shrub.x = walkPathX(shrub.z) + (i % 2 == 1 ? 1 : -1) * (2.4 + 10 * s.nextDouble());
        shrub.height = 0.3 + 0.65 * s.nextDouble();
        shrub.flipped = s.nextBool();
        shrub.sprite = 2;
        // Negative ids keep shrubs apart from hideouts and trees: shrub 4 of segment 3 is
        // -1000304.
        shrub.id = -1000000 - 100 * segment - i;
        covers.push_back(shrub);
    }
    return covers;
}

WalkSegmentWindow walkSegmentWindow(double distance) {
    // Distance 50 gives k 7, so segments 6 to 16 are shown and 5 to 19 kept. The lower limit of
    // -10 gives first 0 and last -1, an empty window; the upper one keeps k + 12 within
    // lastSegment.
    const int k = std::clamp(clampTruncate<int>(std::floor(distance / walkSegmentLength)), -segmentsAhead - 1,
                             lastSegment - cachedAhead);
    return {std::max(k - segmentsBehind, 0), k + segmentsAhead, k - cachedBehind, k + cachedAhead};
}

}  // namespace tarvona
