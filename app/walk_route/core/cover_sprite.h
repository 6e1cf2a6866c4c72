#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tarvona {

// The opaque bounds of a cover sprite in image pixels: first opaque column and
// row, last opaque column and row plus one. A pixel is opaque above alpha 7.
struct CoverBounds {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const CoverBounds&) const = default;
};

// The opaque bounds of a sprite of straight RGBA bytes (4 × width × height);
// none when fewer than a tenth of its pixels are transparent (alpha 7 or less),
// when its opaque pixels span one column or one row or none, or when the bytes
// do not match the size.
std::optional<CoverBounds> coverSpriteBounds(int width, int height, const std::vector<std::uint8_t>& rgba);

// The alpha at fractions u, v of the bounds of a sprite of the width and bytes;
// 0 for u or v not finite or outside [0, 1). The pixel is kept inside the
// bounds where doubles round a fraction just below 1 up to the far edge.
int coverSpriteAlpha(int width, const std::vector<std::uint8_t>& rgba, const CoverBounds& bounds, double u, double v);

}  // namespace tarvona
