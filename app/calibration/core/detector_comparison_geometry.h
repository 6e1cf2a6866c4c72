#pragma once

// Sizes and positions of the detector comparison tools: the signal map of the
// local detector and the comparison board with its six patches and moving discs.

#include <array>
#include <cstdint>
#include <optional>

namespace tarvona::detector_comparison {

struct Size {
    double width = 0;
    double height = 0;
};

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The signal map's size in pixels as the host reports it: both values when each
// is finite and above 0, else 192 × 108.
Size signalMapPixels(std::optional<double> maskWidth, std::optional<double> maskHeight);
// The signal map's box: 120 high, 120 × width / height wide, no wider than available.
Size signalMapBox(Size pixels, double available);
// The image's size inside the box: scaled down to fit, never enlarged.
Size signalMapImage(Size image, Size box);
// Where the candidate mark is centred in an area, or nothing when x or y lies
// outside 0..1 (the host sends −1 without a candidate) or is not finite.
std::optional<Point> signalCandidateCentre(double x, double y, Size area);

inline constexpr double candidateRingRadius = 6;
inline constexpr double candidateStroke = 9;
inline constexpr double candidateLineWidth = 1.5;

struct Patch {
    std::uint32_t colour;  // ARGB
    const char* polish;
    const char* english;
};

// The six patches in painting order: three greys in the first row, blue, green and red in the second.
const std::array<Patch, 6>& comparisonPatches();
// Patch i's rectangle: its cell of a 3 × 2 grid shrunk by 4 on every side.
Rect comparisonPatch(int index, Size area);
// The centre of patch i's disc at progress 0..1: on the patch's vertical middle,
// 30 right of its left edge at 0, 30 left of its right edge at 1.
Point comparisonDisc(int index, Size area, double progress);

inline constexpr double discRadius = 22;
inline constexpr double labelInset = 12;
inline constexpr int labelPixels = 15;

// The discs' back-and-forth: 0 → 1 in 4 s, then 1 → 0 in 4 s, repeating; the
// value after elapsedMs of motion.
double comparisonMotion(double elapsedMs);
inline constexpr double motionLegMs = 4000;

}  // namespace tarvona::detector_comparison
