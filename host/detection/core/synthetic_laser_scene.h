#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/detection/core/bgra_frame.h"
#include "host/detection/core/native_screen_mapping.h"

namespace tarvona {

// A laser pulse: a red spot at a camera point for a number of frames.
struct SyntheticLaserPulse {
    int firstFrame = 0;
    int frames = 3;       // 3 frames at 30 fps is a typical trigger pulse
    double x = 0.5;       // centre, normalised camera coordinates
    double y = 0.5;
    double radius = 3;    // pixels of full strength; the edge fades over 1.5 pixels more
    double sigma = 0;     // above 0: a Gaussian spot of this spread in pixels in place of the disc
    int peakRed = 250;    // red level at the centre
    int glow = 30;        // green and blue added at the centre (the spot whitens)
};

// A soft-edged disc of picture content that moves at constant speed.
struct SyntheticMovingContent {
    double x = 0.5;         // centre in frame 0, normalised camera coordinates
    double y = 0.5;
    double stepX = 0;       // movement per frame, normalised
    double stepY = 0;
    double radius = 10;     // pixels
    double softness = 6;    // pixels over which the edge fades
    int red = 220;
    int green = 40;
    int blue = 40;
};

struct SyntheticLaserSceneSettings {
    int width = 160;
    int height = 120;
    std::uint64_t seed = 1;
    // The projected picture covers this rectangle of the camera frame.
    double areaLeft = 0.1;
    double areaTop = 0.1;
    double areaRight = 0.9;
    double areaBottom = 0.9;
    double noise = 2;                // amplitude of the per-pixel camera noise, levels
    double brightnessDrift = 0;      // relative amplitude of the slow global brightness change
    double whiteBalanceDrift = 0;    // relative amplitude of the opposite red and blue gain change
    int driftPeriodFrames = 300;
    std::vector<SyntheticMovingContent> content;
    // The shown picture's colours (content included, not the laser's light)
    // pass this 3 x 3 matrix, rows red, green, blue out, columns red, green, blue
    // in, as a colour filter of the projected scene changes them.
    std::optional<std::array<double, 9>> pictureFilter;
    std::vector<SyntheticLaserPulse> pulses;
    // Above 0: every frame goes through a JPEG of this quality (1..100) with
    // 4:2:0 chroma, as an MJPEG webcam sends it, and back as the host decodes it.
    int jpegQuality = 0;
};

// Synthetic camera frames of a projected picture with noise, slow brightness
// and white-balance drift, moving picture content and laser pulses, for tests,
// benchmarks and the replay tool's checks. Deterministic: a frame depends only
// on the settings and its number.
class SyntheticLaserScene {
public:
    explicit SyntheticLaserScene(SyntheticLaserSceneSettings settings);

    // Frame number `index` into `bgra` (resized to width * height * 4; rows
    // 4 * width bytes apart, alpha 255).
    void render(int index, std::vector<std::uint8_t>& bgra) const;

    // The rendered pixels as a frame; with a JPEG quality set, one whose chroma
    // is halved, as the host marks a decoded MJPEG frame.
    BgraFrame frame(const std::vector<std::uint8_t>& bgra) const;

    // The mapping of the projection rectangle onto the picture.
    NativeScreenMapping mapping() const;

    const SyntheticLaserSceneSettings& settings() const { return _settings; }
    // Whether the pulse's centre lies in the projection rectangle.
    bool insideArea(const SyntheticLaserPulse& pulse) const;

private:
    // The frame through the JPEG round trip of the settings' quality.
    void compress(std::vector<std::uint8_t>& bgra) const;

    SyntheticLaserSceneSettings _settings;
};

}  // namespace tarvona
