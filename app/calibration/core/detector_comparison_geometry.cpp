/*
 * Computes the layout of the signal map and of the comparison board, and the motion of the board's
 * discs. For the map, the reported mask size sets the box, and the image is then fitted into that
 * box. For the board, comparisonMotion turns elapsed time into the progress that comparisonDisc
 * uses to place a disc inside its patch.
 */
#include "app/calibration/core/detector_comparison_geometry.h"

#include <algorithm>
#include <cmath>

namespace tarvona::detector_comparison {

namespace {

constexpr double defaultMaskWidth = 192;
constexpr double defaultMaskHeight = 108;
constexpr double signalMapHeight = 120;
constexpr double patchInset = 4;
constexpr double discTravelInset = 30;

bool positiveFinite(std::optional<double> value) { return value && std::isfinite(*value) && *value > 0; }

}  // namespace

Size signalMapPixels(std::optional<double> maskWidth, std::optional<double> maskHeight) {
    // One bad value discards both, which keeps the default proportions and a height above zero for
    // the division in signalMapBox.
    if (!positiveFinite(maskWidth) || !positiveFinite(maskHeight)) return {defaultMaskWidth, defaultMaskHeight};
    return {*maskWidth, *maskHeight};
}

Size signalMapBox(Size pixels, double available) {
    // The default 192 × 108 gives a width of 213.3; when available is smaller only the width
    // shrinks, and a negative available gives 0.
    const double width = signalMapHeight * pixels.width / pixels.height;
    return {std::clamp(width, 0.0, std::max(0.0, available)), signalMapHeight};
}

Size signalMapImage(Size image, Size box) {
    if (!(image.width > 0) || !(image.height > 0)) return {0, 0};
    // A 640 × 480 image in a 213.3 × 120 box has scale 0.25 and becomes 160 × 120.
    const double scale = std::min({1.0, box.width / image.width, box.height / image.height});
    return {image.width * scale, image.height * scale};
}

std::optional<Point> signalCandidateCentre(double x, double y, Size area) {
    if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1)) return std::nullopt;
    return Point{x * area.width, y * area.height};
}

const std::array<Patch, 6>& comparisonPatches() {
    static const std::array<Patch, 6> patches{{
        {0xFF505050, "CIEMNE", "DARK"},
        {0xFF909090, "ŚREDNIE", "MEDIUM"},
        {0xFFD0D0D0, "JASNE", "BRIGHT"},
        {0xFF436EAE, "NIEBIESKIE", "BLUE"},
        {0xFF408C59, "ZIELONE", "GREEN"},
        {0xFFAC4A42, "CZERWONE", "RED"},
    }};
    return patches;
}

Rect comparisonPatch(int index, Size area) {
    const double cellWidth = area.width / 3, cellHeight = area.height / 2;
    // Index 4 is column 1, row 1: in a 600 × 400 area its cell starts at (200, 200) and the patch
    // at (204, 204), 192 on each side. Indices must stay within 0..5 to fall inside the grid.
    const double left = (index % 3) * cellWidth, top = (index / 3) * cellHeight;
    return {left + patchInset, top + patchInset, cellWidth - 2 * patchInset, cellHeight - 2 * patchInset};
}

Point comparisonDisc(int index, Size area, double progress) {
    const Rect patch = comparisonPatch(index, area);
    return {patch.left + discTravelInset + (patch.width - 2 * discTravelInset) * progress,
            patch.top + patch.height / 2};
}

double comparisonMotion(double elapsedMs) {
    if (!std::isfinite(elapsedMs) || elapsedMs <= 0) return 0;
    // At 6000 ms the phase is 1.5, which folds back to 0.5.
    const double phase = std::fmod(elapsedMs, 2 * motionLegMs) / motionLegMs;
    return phase <= 1 ? phase : 2 - phase;
}

}  // namespace tarvona::detector_comparison
