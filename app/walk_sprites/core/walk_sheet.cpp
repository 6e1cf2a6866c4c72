/*
 * Finds where the walking figure lies in each slot of a sheet and computes the rectangle that puts
 * it at a common height, ground line and axis. Measuring reads the mask through alphaAt, the same
 * lookup that point tests use. The results are fractions of a slot, so they apply to a drawing
 * rectangle of another size.
 */
#include "app/walk_sprites/core/walk_sheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tarvona {

namespace {

// The pixel at fraction f of a slot of slots across a side of size pixels,
// kept inside the slot and the sheet.
int slotPixel(int slot, double fraction, int size) {
    const double edge = double(size) / 4;
    const double at = std::floor((slot + fraction) * edge);
    // Slots may share a pixel when the size is not a multiple of 4: at size 10 the edge is 2.5, so
    // slot 0 covers pixels 0 to 2 and slot 1 covers 2 to 4.
    const double last = std::min(std::ceil((slot + 1) * edge) - 1, double(size - 1));
    return int(std::clamp(at, std::floor(slot * edge), std::max(last, 0.0)));
}

}  // namespace

WalkRect walkFrameSource(int width, int height, int frame) {
    const double w = double(width) / 4, h = double(height) / 4;
    const double left = (frame % 4) * w, top = (frame / 4) * h;
    return {left, top, left + w, top + h};
}

PedestrianMask::PedestrianMask(int width, int height, std::vector<std::uint8_t> bytes)
    : _width(width), _height(height) {
    if (width <= 0 || height <= 0 || bytes.size() != std::size_t(width) * std::size_t(height) * 4)
        throw std::invalid_argument("walk sheet bytes do not match its size");
    _bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

int PedestrianMask::alphaAt(int frame, double u, double v) const {
    if (frame < 0 || frame >= walkFrameCount || !isPictureFraction(u) || !isPictureFraction(v)) return 0;
    const int x = slotPixel(frame % 4, u, _width);
    const int y = slotPixel(frame / 4, v, _height);
    return (*_bytes)[(std::size_t(y) * std::size_t(_width) + std::size_t(x)) * 4 + 3];
}

WalkRegistration registerWalkFrame(const PedestrianMask& mask, int frame) {
    // Under 4 pixels across or down, a count is 0, no sample is taken and the default registration
    // is returned before any division by it.
    const int n = mask.width() / 4, m = mask.height() / 4;
    const auto sample = [&](int c, int r) { return mask.alphaAt(frame, (c + 0.5) / n, (r + 0.5) / m); };
    int first = -1, end = -1;
    for (int r = 0; r < m; ++r) {
        for (int c = 0; c < n; ++c) {
            if (sample(c, r) < 128) continue;
            if (first < 0) first = r;
            end = r + 1;
            break;
        }
    }
    if (first < 0) return {};
    const int h = end - first;
    // The band runs from 15 % to 45 % of the figure's height: with first 10 and h 100, rows 25 to
    // 54.
    const int bandTop = first + int(std::round(0.15 * h));
    const int bandEnd = first + int(std::round(0.45 * h));
    double weight = 0, moment = 0;
    for (int r = bandTop; r < bandEnd; ++r) {
        for (int c = 0; c < n; ++c) {
            const int a = sample(c, r);
            if (a < 128) continue;
            weight += a;
            moment += a * (c + 0.5);
        }
    }
    // A very short figure can leave the band empty (h of 1 rounds both ends to first), hence the
    // fallback to the middle.
    const double centre = weight > 0 ? moment / weight / n : 0.5;
    return {double(first) / m, double(end) / m, centre};
}

WalkRegistrations registerWalkSheet(const PedestrianMask& mask) {
    WalkRegistrations registrations;
    for (int frame = 0; frame < walkFrameCount; ++frame) registrations[frame] = registerWalkFrame(mask, frame);
    return registrations;
}

WalkRect registeredFrameRect(const WalkRect& rect, const WalkRegistration& registration) {
    // With top 0.1 and bottom 0.9, s is 1.175: a rect 200 high gives a frame 235 high, starting
    // 17.5 above it, with the figure 188 high and its feet at 194.
    const double s = 0.94 / (registration.bottom - registration.top);
    const double w = rect.width() * s, h = rect.height() * s;
    const double left = (rect.left + rect.right) / 2 - registration.centre * w;
    const double top = rect.top + 0.97 * rect.height() - registration.bottom * h;
    return {left, top, left + w, top + h};
}

WalkSheetLimits strictWalkSheetLimits() { return {8, 0.002, 0.7, 0.995}; }

bool walkSheetCornersClear(const PedestrianMask& mask, int limit) {
    for (int frame = 0; frame < walkFrameCount; ++frame) {
        if (mask.alphaAt(frame, 0, 0) > limit) return false;
    }
    return true;
}

bool walkSheetRegistered(const WalkRegistrations& registrations, const WalkSheetLimits& limits) {
    // A blank frame's default top of 0 fails the strict limits, which need more than 0.002.
    return std::all_of(registrations.begin(), registrations.end(), [&](const WalkRegistration& r) {
        return r.top > limits.topAbove && r.bottom >= limits.bottomFrom && r.bottom - r.top <= limits.spanAtMost;
    });
}

}  // namespace tarvona
