/*
 * Turns a rendered picture into camera frames. Filming runs the picture through a synthetic camera
 * three times and keeps the results, so asking for a frame later only picks one by index. A pulse
 * is a countdown that each uncovered frame lowers by one, with the spot painted onto a copy. Film
 * before pulsing: the spot's place is worked out with the camera that filming creates.
 */
#include "tests/support/filmed_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/seeded_random.h"
#include "tests/host_calibration/synthetic_board.h"

namespace tarvona::testing {

void paintLaserSpot(std::vector<std::uint8_t>& bgra, int width, int height, QPointF centre_px, double sigma_px,
                    int peakRed, int glow) {
    // Beyond four sigma the light is below exp(-8), about 0.0003, so even a lift of 250 rounds
    // away. A sigma_px of 2 gives a reach of 8 pixels.
    const int reach = static_cast<int>(std::ceil(4 * sigma_px));
    // Cutting the box to the frame keeps the pixel index in range; a centre far outside leaves an
    // empty box and paints nothing.
    const int left = std::max(0, static_cast<int>(centre_px.x()) - reach);
    const int right = std::min(width - 1, static_cast<int>(centre_px.x()) + reach);
    const int top = std::max(0, static_cast<int>(centre_px.y()) - reach);
    const int bottom = std::min(height - 1, static_cast<int>(centre_px.y()) + reach);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            // Pixel centres lie half a pixel inside, as the camera points do.
            const double dx = column + 0.5 - centre_px.x(), dy = row + 0.5 - centre_px.y();
            const double light = std::exp(-(dx * dx + dy * dy) / (2 * sigma_px * sigma_px));
            std::uint8_t* pixel = &bgra[(static_cast<std::size_t>(row) * width + column) * 4];
            const auto lift = [&](std::uint8_t& channel, double amount) {
                channel = static_cast<std::uint8_t>(std::clamp(std::lround(channel + amount), 0L, 255L));
            };
            // The max keeps red already above peakRed from being darkened. Red 100 with peakRed
            // 250 becomes 250 at full light and 175 at half.
            lift(pixel[2], std::max(peakRed - pixel[2], 0) * light);
            lift(pixel[1], glow * light);
            lift(pixel[0], glow * light);
        }
    }
}

FilmedScreen::FilmedScreen(QSize screenSize, double lensTerm)
    : _screenSize(screenSize),
      _lensTerm(lensTerm),
      _black(std::make_shared<const std::vector<std::uint8_t>>(std::size_t(cameraWidth) * cameraHeight * 4, 0)) {}

// Defined here because deleting the camera needs the full SyntheticCamera type, which the header
// only declares.
FilmedScreen::~FilmedScreen() = default;

void FilmedScreen::film(const QImage& picture) {
    host::testing::BoardScene scene = host::testing::keystoneScene({});
    scene.screenSize = _screenSize;
    scene.cameraSize = QSize(cameraWidth, cameraHeight);
    scene.radial = _lensTerm;
    _camera = std::make_unique<host::testing::SyntheticCamera>(scene, picture);
    // The fixed seed makes each filming repeatable, while one generator running through the three
    // frames gives each its own noise.
    SeededRandom random(29);
    _frames.clear();
    for (int i = 0; i < 3; ++i) _frames.push_back(std::make_shared<std::vector<std::uint8_t>>(_camera->frame(random, 3.0)));
}

bool FilmedScreen::filmBoard(const std::optional<CalibrationBoard>& board, const std::function<QImage()>& render) {
    // A repeated tag returns before render is called, so polling with an unchanged board stays
    // cheap.
    if (!board || board->tag == _boardTag) return false;
    _boardTag = board->tag;
    film(render());
    return true;
}

void FilmedScreen::pulse(NormalisedPoint screen, double sigma_px, int frames) {
    const NormalisedPoint camera = cameraPointOf(screen);
    // Fixed at this moment: filming again does not move a running pulse. A camera point of (0.5,
    // 0.25) lands at pixel (640, 180).
    _pulseCentre_px = QPointF(camera.x * cameraWidth, camera.y * cameraHeight);
    _pulseSigma_px = sigma_px;
    _pulseFrames = frames;
}

std::optional<host::CapturedFrame> FilmedScreen::frame(std::uint64_t index) {
    if (_frames.empty()) return std::nullopt;
    Bytes bytes = _covered ? _black : _frames[index % _frames.size()];
    // Covered frames do not use up the pulse; it resumes once the lens is free.
    if (_pulseFrames > 0 && !_covered) {
        --_pulseFrames;
        // The stored frame comes round again every third index and may still be held by a
        // receiver, so the spot goes onto a copy.
        auto lit = std::make_shared<std::vector<std::uint8_t>>(*bytes);
        paintLaserSpot(*lit, cameraWidth, cameraHeight, _pulseCentre_px, _pulseSigma_px);
        bytes = std::move(lit);
    }
    return host::CapturedFrame{std::move(bytes), host::PixelFormat::bgra, cameraWidth, cameraHeight, cameraWidth * 4,
                               0, index};
}

NormalisedPoint FilmedScreen::cameraPointOf(NormalisedPoint screen) const {
    if (!_camera) return screen;
    return _camera->cameraPointOf(QPointF(screen.x, screen.y));
}

}  // namespace tarvona::testing
