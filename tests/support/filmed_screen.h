#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration/core/calibration_board.h"
#include "engine/core/normalised_point.h"
#include "host/camera/core/captured_frame.h"

namespace tarvona::host::testing {
class SyntheticCamera;
}

namespace tarvona::testing {

// Adds a laser spot to a BGRA frame: a Gaussian of sigma_px around centre_px
// (camera pixels) that pulls red towards peakRed and lifts green and blue by
// glow at its centre, as a laser dot whitens on a projected picture.
void paintLaserSpot(std::vector<std::uint8_t>& bgra, int width, int height, QPointF centre_px, double sigma_px,
                    int peakRed = 250, int glow = 30);

// What a camera films: the application's shown picture, seen through a fixed
// keystone and a lens term, blurred and with fresh noise in each of three
// frames that take turns; laser pulses are painted onto the frames that carry
// them, and a covered lens films black. Frames are asked for on the thread that
// delivers them (the test's, for a replay camera stepped by hand).
class FilmedScreen {
public:
    static constexpr int cameraWidth = 1280;
    static constexpr int cameraHeight = 720;

    // screenSize: the shown picture's size in pixels; lensTerm: the camera's
    // radial term in half diagonals (0: keystone alone).
    FilmedScreen(QSize screenSize, double lensTerm);
    ~FilmedScreen();

    // Films picture (the screen as shown, scaled to screenSize when it has
    // another size) from the next frame on.
    void film(const QImage& picture);
    // Films the screen rendered by render when board is shown and is not the
    // board filmed last; returns whether it filmed.
    bool filmBoard(const std::optional<CalibrationBoard>& board, const std::function<QImage()>& render);
    bool filming() const { return !_frames.empty(); }

    // While covered the frames are black, as with a hand over the lens.
    void setCovered(bool covered) { _covered = covered; }

    // The next frames frames carry a laser spot where the camera sees the
    // screen point (0..1 of the screen).
    void pulse(NormalisedPoint screen, double sigma_px, int frames);
    bool pulsing() const { return _pulseFrames > 0; }

    // The frame of the index; nothing before the first film.
    std::optional<host::CapturedFrame> frame(std::uint64_t index);

    // Where the camera sees a screen point (0..1), 0..1 of the frame.
    NormalisedPoint cameraPointOf(NormalisedPoint screen) const;

private:
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    QSize _screenSize;
    double _lensTerm;
    std::string _boardTag;
    std::unique_ptr<host::testing::SyntheticCamera> _camera;
    std::vector<Bytes> _frames;
    Bytes _black;
    bool _covered = false;
    QPointF _pulseCentre_px;
    double _pulseSigma_px = 0;
    int _pulseFrames = 0;
};

}  // namespace tarvona::testing
