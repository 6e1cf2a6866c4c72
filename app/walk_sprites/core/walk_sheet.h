#pragma once

// A walk sheet: the 16 frames of a walk cycle in a 4 × 4 grid on a transparent
// background, frame i in column i mod 4 and row i div 4. Slots are a quarter of
// the sheet's width and height as real numbers; nothing is rounded.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarvona {

inline constexpr int walkFrameCount = 16;

// True for a fraction at which a frame or a sprite is read: finite and in [0, 1).
inline bool isPictureFraction(double value) { return std::isfinite(value) && value >= 0 && value < 1; }

// A rectangle of reals: left, top, right, bottom.
struct WalkRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// The source rectangle of frame (0..15) in a sheet of the size, in sheet pixels.
WalkRect walkFrameSource(int width, int height, int frame);

// The alpha channel of a walk sheet decoded to straight RGBA (R, G, B, A, rows
// from the top). Immutable; copies share the bytes.
class PedestrianMask {
public:
    // Throws std::invalid_argument unless bytes holds exactly 4 × width × height
    // bytes of a sheet with positive width and height.
    PedestrianMask(int width, int height, std::vector<std::uint8_t> bytes);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& bytes() const { return *_bytes; }

    // The alpha of the pixel at fractions u (across) and v (down) of frame's slot;
    // 0 for a frame outside 0..15 and for u or v not finite or outside [0, 1).
    // The pixel is kept inside the slot where doubles round a fraction just below
    // 1 up to the next slot's edge.
    int alphaAt(int frame, double u, double v) const;

private:
    int _width;
    int _height;
    std::shared_ptr<const std::vector<std::uint8_t>> _bytes;
};

// Where the figure of one frame lies in its slot, as fractions of the slot: its
// first and past-last opaque rows and the horizontal centroid of its upper body.
struct WalkRegistration {
    double top = 0.0;
    double bottom = 1.0;
    double centre = 0.5;

    bool operator==(const WalkRegistration&) const = default;
};

using WalkRegistrations = std::array<WalkRegistration, walkFrameCount>;

// Samples frame (0..15) on a grid of int(width / 4) × int(height / 4) slot-centre
// points, alpha 128 or more opaque; a frame with no opaque sample registers as
// (0, 1, 0.5).
WalkRegistration registerWalkFrame(const PedestrianMask& mask, int frame);
WalkRegistrations registerWalkSheet(const PedestrianMask& mask);

// Where to draw a frame of the registration so that its figure stands in rect:
// 0.94 of rect's height tall, its feet at 0.97 of that height, its upper body
// on rect's vertical centre line.
WalkRect registeredFrameRect(const WalkRect& rect, const WalkRegistration& registration);

// The limits a loader holds a walk sheet to.
struct WalkSheetLimits {
    int cornerAlpha;    // most alpha of every frame's top-left pixel
    double topAbove;    // every registration's top lies above this (strictly)
    double bottomFrom;  // every registration's bottom at least this
    double spanAtMost;  // every registration's bottom − top at most this
};

// The strictest rule of the walk loaders; every walk sheet of the assets keeps it.
WalkSheetLimits strictWalkSheetLimits();

// True when the top-left pixel of every frame has at most limit alpha.
bool walkSheetCornersClear(const PedestrianMask& mask, int limit);
// True when every registration lies within the limits' bounds.
bool walkSheetRegistered(const WalkRegistrations& registrations, const WalkSheetLimits& limits);

}  // namespace tarvona
