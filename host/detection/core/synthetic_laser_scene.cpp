/*
 * Renders artificial camera frames of a projected picture with laser pulses on it, for given
 * settings and a frame index. Each pixel starts as wall or picture, then takes moving content, a
 * colour filter, slow gain drift, laser light and noise in that order; the finished frame can also
 * go through a JPEG round trip. No state passes from one frame to the next, so indices may be
 * rendered in any order. mapping describes the same picture area that render draws, and frame
 * wraps a rendered buffer with matching dimensions.
 */
#include "host/detection/core/synthetic_laser_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "host/camera/core/jpeg_codec.h"
#include "host/detection/core/camera_points.h"

namespace tarvona {

namespace {

// Each step is reversible, so different inputs never give the same output, while the shifts and
// multiplications scatter neighbouring inputs widely. Unsigned overflow wraps by definition and is
// relied on here.
std::uint64_t mix(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Triangular noise in -1..1 for each channel, from the pixel's own hash, so any
// frame can be rendered without the ones before it.
std::array<double, 3> pixelNoise(std::uint64_t seed, int frame, int pixel) {
    // The frame multiplier is larger than any int pixel index, so pixel 0 of frame 1 does not
    // share a key with a pixel of frame 0.
    const std::uint64_t bits =
        mix(seed ^ mix(static_cast<std::uint64_t>(frame) * 0x100000001b3ULL + static_cast<std::uint64_t>(pixel)));
    std::array<double, 3> noise{};
    // Each channel uses its own 20 bits of the hash, split into two 10-bit numbers. Their sum
    // minus 1 favours values near 0: two zeros give -1, two 1023s give 1.
    for (int c = 0; c < 3; ++c) {
        const double a = static_cast<double>((bits >> (20 * c)) & 0x3ff) / 1023.0;
        const double b = static_cast<double>((bits >> (20 * c + 10)) & 0x3ff) / 1023.0;
        noise[static_cast<std::size_t>(c)] = a + b - 1;
    }
    return noise;
}

// The projected picture at picture point (u, v): a lit gradient with a few
// tiles of other brightness and tint, like a target on a backdrop.
std::array<double, 3> picture(double u, double v) {
    // Exposed for the laser, as the host's exposure check leaves the camera:
    // the brightest picture stays well below the laser's red.
    const double base = 50 + 70 * u + 20 * v;
    std::array<double, 3> rgb{base + 10, base + 5, base - 5};
    // A grid of 5 columns and 4 rows: point (0.5, 0.3) is in column 2, row 1, so tile 7, and 7 % 4
    // = 3 keeps the plain gradient. At u = 1 or v = 1 the number runs past the grid, which is
    // harmless because it only selects a case.
    const int tile = static_cast<int>(u * 5) + 5 * static_cast<int>(v * 4);
    switch (tile % 4) {
        case 1: rgb = {rgb[0] * 0.5, rgb[1] * 0.55, rgb[2] * 0.6}; break;
        case 2: rgb = {rgb[0] + 35, rgb[1] + 35, rgb[2] + 30}; break;
        default: break;
    }
    return rgb;
}

// 1 inside, 0 outside, fading linearly across `softness` pixels centred on the edge.
double discCoverage(double distance, double radius, double softness) {
    // A softness of zero gives a hard edge and avoids the division below. With radius 10 and
    // softness 4, coverage is 1 at distance 8, 0.5 at 10 and 0 at 12.
    if (softness <= 0) return distance <= radius ? 1 : 0;
    return std::clamp((radius - distance) / softness + 0.5, 0.0, 1.0);
}

}  // namespace

SyntheticLaserScene::SyntheticLaserScene(SyntheticLaserSceneSettings settings) : _settings(std::move(settings)) {}

// Tests only the pulse's centre, edges included; render does not clip the light, so a pulse near
// the border also shines on the wall.
bool SyntheticLaserScene::insideArea(const SyntheticLaserPulse& pulse) const {
    return pulse.x >= _settings.areaLeft && pulse.x <= _settings.areaRight && pulse.y >= _settings.areaTop &&
           pulse.y <= _settings.areaBottom;
}

// Builds a row-major matrix that shifts and scales without perspective, the same conversion render
// applies before calling picture. With the area from 0.2 to 0.8, x = 0.35 maps to 0.25. The area
// must have a non-zero width and height, since both are divisors.
NativeScreenMapping SyntheticLaserScene::mapping() const {
    const double width = _settings.areaRight - _settings.areaLeft;
    const double height = _settings.areaBottom - _settings.areaTop;
    const std::array<double, 9> h{1 / width, 0, -_settings.areaLeft / width, 0, 1 / height, -_settings.areaTop / height,
                                  0,         0, 1};
    return *NativeScreenMapping::make(h, 0, static_cast<double>(_settings.width) / _settings.height);
}

// The frame is given the vector's own pointer, so bgra must already have the size render gives it
// and must not be resized while the frame is in use.
BgraFrame SyntheticLaserScene::frame(const std::vector<std::uint8_t>& bgra) const {
    return BgraFrame{bgra.data(), bgra.size(), _settings.width, _settings.height, 4 * _settings.width,
                     _settings.jpegQuality > 0 ? ChromaResolution::halved : ChromaResolution::full};
}

void SyntheticLaserScene::render(int index, std::vector<std::uint8_t>& bgra) const {
    const SyntheticLaserSceneSettings& s = _settings;
    bgra.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4);

    // The lower limit of 1 prevents division by zero. With a period of 100, frame 25 is a quarter
    // turn in, where brightness reaches 1 + brightnessDrift.
    const double phase = 2 * std::numbers::pi * index / std::max(s.driftPeriodFrames, 1);
    const double brightness = 1 + s.brightnessDrift * std::sin(phase);
    // The offset of 1 radian keeps the colour balance from peaking together with brightness. Red
    // and blue then move in opposite directions, while green follows brightness alone.
    const double balance = s.whiteBalanceDrift * std::sin(phase + 1);
    const std::array<double, 3> gain{brightness * (1 + balance), brightness, brightness * (1 - balance)};

    std::vector<const SyntheticLaserPulse*> shining;
    // Chosen once per frame to keep the pixel loop short. A pulse with firstFrame 10 and 3 frames
    // shines in 10, 11 and 12.
    for (const SyntheticLaserPulse& pulse : s.pulses) {
        if (index >= pulse.firstFrame && index < pulse.firstFrame + pulse.frames) shining.push_back(&pulse);
    }

    for (int row = 0; row < s.height; ++row) {
        for (int column = 0; column < s.width; ++column) {
            const auto [x, y] = pixelCentre(column, row, s.width, s.height);
            std::array<double, 3> rgb{28, 26, 30};  // the wall around the projection
            if (x >= s.areaLeft && x <= s.areaRight && y >= s.areaTop && y <= s.areaBottom) {
                rgb = picture((x - s.areaLeft) / (s.areaRight - s.areaLeft), (y - s.areaTop) / (s.areaBottom - s.areaTop));
                for (const SyntheticMovingContent& c : s.content) {
                    // Positions and steps are fractions of the frame; scaling by its width and
                    // height gives pixels, the unit of radius and softness, and keeps discs round.
                    // Later content covers earlier content.
                    const double dx = (x - (c.x + c.stepX * index)) * s.width;
                    const double dy = (y - (c.y + c.stepY * index)) * s.height;
                    const double a = discCoverage(std::hypot(dx, dy), c.radius, c.softness);
                    rgb = {rgb[0] + (c.red - rgb[0]) * a, rgb[1] + (c.green - rgb[1]) * a, rgb[2] + (c.blue - rgb[2]) * a};
                }
                // Applied after the content but before gain and laser, so it recolours the picture
                // and its discs but neither the wall nor the pulses.
                if (s.pictureFilter) {
                    const std::array<double, 9>& m = *s.pictureFilter;
                    rgb = {m[0] * rgb[0] + m[1] * rgb[1] + m[2] * rgb[2], m[3] * rgb[0] + m[4] * rgb[1] + m[5] * rgb[2],
                           m[6] * rgb[0] + m[7] * rgb[1] + m[8] * rgb[2]};
                }
            }
            // Gain comes before the pulses, so drift changes the scene but leaves the laser's peak
            // as set.
            for (int c = 0; c < 3; ++c) rgb[static_cast<std::size_t>(c)] *= gain[static_cast<std::size_t>(c)];
            for (const SyntheticLaserPulse* pulse : shining) {
                // A positive sigma selects a Gaussian spot, with light of about 0.61 at a distance
                // of sigma pixels; otherwise radius describes a disc.
                const double dx = (x - pulse->x) * s.width;
                const double dy = (y - pulse->y) * s.height;
                // A disc: full strength up to the radius, fading to nothing 1.5 pixels further.
                const double light = pulse->sigma > 0
                                         ? std::exp(-(dx * dx + dy * dy) / (2 * pulse->sigma * pulse->sigma))
                                         : std::clamp((pulse->radius + 1.5 - std::hypot(dx, dy)) / 1.5, 0.0, 1.0);
                // Red moves towards the peak and is never lowered: 80 with a peak of 240 and light
                // 0.5 becomes 160, while 250 stays. Overlapping pulses therefore cannot push red
                // beyond the highest peak, whereas their glow in green and blue adds up.
                rgb[0] += std::max(pulse->peakRed - rgb[0], 0.0) * light;
                rgb[1] += pulse->glow * light;
                rgb[2] += pulse->glow * light;
            }
            const std::array<double, 3> noise = pixelNoise(s.seed, index, row * s.width + column);
            std::uint8_t* p = &bgra[(static_cast<std::size_t>(row) * s.width + column) * 4];
            for (int c = 0; c < 3; ++c) {
                const double value = rgb[static_cast<std::size_t>(c)] + s.noise * noise[static_cast<std::size_t>(c)];
                // The index 2 - c turns red, green, blue into the buffer's blue, green, red order.
                // Clamping precedes the narrowing, as 260 would otherwise wrap to 4.
                p[2 - c] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            }
            p[3] = 255;
        }
    }
    if (s.jpegQuality > 0) compress(bgra);
}

void SyntheticLaserScene::compress(std::vector<std::uint8_t>& bgra) const {
    host::JpegCodec codec;
    std::vector<std::uint8_t> jpeg;
    host::BgraImage decoded;
    ChromaResolution chroma = ChromaResolution::full;
    // Both steps succeed on any readable frame; a failure would leave the clean frame.
    if (codec.encode(frame(bgra), _settings.jpegQuality, jpeg) &&
        codec.decode(jpeg.data(), jpeg.size(), _settings.width, _settings.height, decoded, chroma)) {
        // Swapping hands over the decoded buffer without copying its pixels, and happens only once
        // both steps have succeeded.
        bgra.swap(decoded.pixels);
    }
}

}  // namespace tarvona
