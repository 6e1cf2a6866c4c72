/*
 * Finds the box around a sprite's opaque pixels and reads the alpha at a fractional place inside
 * that box. The bounds passed to the lookup must come from the same width and bytes, because it
 * does not check its index against them.
 */
#include "app/walk_route/core/cover_sprite.h"

#include "app/walk_sprites/core/walk_sheet.h"

#include <algorithm>
#include <cmath>

namespace tarvona {

namespace {

constexpr int opaqueAbove = 7;

}  // namespace

std::optional<CoverBounds> coverSpriteBounds(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) return std::nullopt;
    long long transparent = 0;
    int firstColumn = width, lastColumn = -1, firstRow = height, lastRow = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + std::size_t(y) * std::size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] <= opaqueAbove) {
                ++transparent;
                continue;
            }
            firstColumn = std::min(firstColumn, x);
            lastColumn = std::max(lastColumn, x);
            firstRow = std::min(firstRow, y);
            lastRow = std::max(lastRow, y);
        }
    }
    // A picture of 100 × 100 needs 1000 transparent pixels; with 999 it counts as having no
    // transparent background.
    if (double(transparent) < double(width) * double(height) * 0.1) return std::nullopt;
    if (firstColumn >= lastColumn || firstRow >= lastRow) return std::nullopt;
    // The far edges are exclusive: opaque columns 3 to 9 give left 3, right 10 and a width of 7.
    return CoverBounds{firstColumn, firstRow, lastColumn + 1, lastRow + 1};
}

int coverSpriteAlpha(int width, const std::vector<std::uint8_t>& rgba, const CoverBounds& bounds, double u, double v) {
    if (!isPictureFraction(u) || !isPictureFraction(v)) return 0;
    // With left 10 and right 30, u 0.5 reads column 20.
    const int x = std::clamp(int(std::floor(bounds.left + u * bounds.width())), bounds.left, bounds.right - 1);
    const int y = std::clamp(int(std::floor(bounds.top + v * bounds.height())), bounds.top, bounds.bottom - 1);
    return rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + 3];
}

}  // namespace tarvona
