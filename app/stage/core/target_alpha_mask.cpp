/*
 * Answers whether a point of a box falls on an opaque pixel of the picture drawn in it, and keeps
 * the finished masks by source. contains maps the box point to the picture through imagePoint and
 * then looks up one alpha byte, stored row by row.
 */
#include "app/stage/core/target_alpha_mask.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tarvona {

namespace {

// Map nodes do not move when others are added, so pointers from cached stay valid until
// forgetCachedMasks. std::less<> lets a string_view be looked up without building a string.
std::map<std::string, TargetAlphaMask, std::less<>>& maskCache() {
    static std::map<std::string, TargetAlphaMask, std::less<>> cache;
    return cache;
}

}  // namespace

std::optional<TargetAlphaMask> TargetAlphaMask::fromRgba(int width, int height, const std::uint8_t* rgba,
                                                         std::size_t size) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return std::nullopt;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Dividing size avoids overflow in pixels * 4. For 2 × 2 pixels, 15 bytes give 3 < 4 and are
    // refused.
    if (size / 4 < pixels) return std::nullopt;
    std::vector<std::uint8_t> alpha(pixels);
    for (std::size_t i = 0; i < pixels; ++i) alpha[i] = rgba[4 * i + 3];
    return TargetAlphaMask(width, height, std::move(alpha));
}

std::optional<Point> TargetAlphaMask::imagePoint(Point p, Size box) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !(box.width > 0) || !(box.height > 0)) return std::nullopt;
    // Fits to the box's width first, then to its height if the box is proportionally wider. A 100
    // × 100 picture in a 200 × 100 box spans x 50 to 150, so p.x = 0.5 gives 0.5 and p.x = 0.2
    // (40) gives nothing.
    Size fitted{box.width, _height * box.width / _width};
    if (box.width / box.height > static_cast<double>(_width) / _height) {
        fitted = {_width * box.height / _height, box.height};
    }
    const double left = (box.width - fitted.width) / 2;
    const double top = (box.height - fitted.height) / 2;
    const double right = left + fitted.width;
    const double bottom = top + fitted.height;
    const double px = p.x * box.width;
    const double py = p.y * box.height;
    if (px < left || px > right || py < top || py > bottom) return std::nullopt;
    // Dividing by right - left, not fitted.width, makes the far edge exactly 1 despite rounding.
    return Point{(px - left) / (right - left), (py - top) / (bottom - top)};
}

bool TargetAlphaMask::contains(Point p, Size box) const {
    const auto q = imagePoint(p, box);
    if (!q) return false;
    // q lies in 0..1, so the products are finite and the clamps keep them in range.
    const auto column = static_cast<std::size_t>(std::clamp(std::floor(q->x * _width), 0.0, _width - 1.0));
    const auto row = static_cast<std::size_t>(std::clamp(std::floor(q->y * _height), 0.0, _height - 1.0));
    return _alpha[row * static_cast<std::size_t>(_width) + column] >= opaqueAlpha;
}

void TargetAlphaMask::forgetCachedMasks() { maskCache().clear(); }

const TargetAlphaMask* TargetAlphaMask::cached(std::string_view source) {
    const auto& cache = maskCache();
    const auto found = cache.find(source);
    return found == cache.end() ? nullptr : &found->second;
}

const TargetAlphaMask& TargetAlphaMask::store(const std::string& source, TargetAlphaMask mask) {
    // try_emplace leaves an existing entry untouched, so a mask already handed out does not change
    // under its holder.
    return maskCache().try_emplace(source, std::move(mask)).first->second;
}

}  // namespace tarvona
