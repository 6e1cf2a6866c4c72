#pragma once

#include <cstdint>
#include <vector>

class QPainter;

namespace tarvona {

struct ArenaHitEffect;

// How a scene marks its shots: each a ring that grows from its shot point and
// fades out over its lifetime.
struct ShotRingStyle {
    double lifetime = 1;    // seconds a ring shows
    double startRadius = 4;
    double growth = 22;     // radius added per second
    std::uint32_t hitColour = 0;
    std::uint32_t missColour = 0;
    double strokeWidth = 2;
};

// Every effect younger than the style's lifetime at the clock, as a ring of
// the style's stroke width around its point at opacity 1 − age / lifetime. Effects whose
// point is not finite are skipped.
void paintShotRings(QPainter& canvas, const std::vector<ArenaHitEffect>& effects, double clock,
                    const ShotRingStyle& style);

}  // namespace tarvona
