#pragma once

// A synthetic camera looking at a calibration board on a screen: the board is
// drawn as the application draws it, seen through a keystone perspective and a
// radial lens term, lit unevenly, blurred, and given fresh noise in every
// frame. Shared by the calibration tests and the board-scan benchmark.

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/seeded_random.h"
#include "host/calibration/calibration_markers.h"
#include "host/calibration/core/calibration_readings.h"

namespace tarvona::host::testing {

struct BoardScene {
    // Marker centres, 0..1 of the screen, in marker order.
    std::vector<QPointF> positions;
    QSize screenSize{1920, 1080};
    QSize cameraSize{1280, 720};
    // Where the screen's corners appear in the camera picture, in pixels:
    // top left, top right, bottom right, bottom left (before the lens term).
    QPolygonF screenInCamera;
    // Lens: a camera pixel d looks along c + (d - c)(1 + radial r^2), with r
    // the distance from the centre c in half diagonals.
    double radial = 0;
    double blurSigma = 0.8;
    // Side of each marker's white square, a fraction of the screen height.
    double markerSize = 0.2;
    // Uneven light: the projected light falls by this fraction from lightCentre
    // (0..1 of the camera frame) to the frame corner farthest from it.
    double lightFalloff = 0;
    QPointF lightCentre{0.5, 0.5};
};

// The board positions of the automatic fitting board, row by row.
inline std::vector<QPointF> fittingBoardPositions() {
    std::vector<QPointF> positions;
    for (double y : {0.14, 0.5, 0.86}) {
        for (double x : {0.12, 0.5, 0.88}) positions.emplace_back(x, y);
    }
    return positions;
}

// A keystoned view of the whole screen at 1280 x 720.
inline BoardScene keystoneScene(std::vector<QPointF> positions) {
    BoardScene scene;
    scene.positions = std::move(positions);
    scene.screenInCamera << QPointF(168, 92) << QPointF(1118, 58) << QPointF(1156, 664) << QPointF(136, 636);
    scene.radial = -0.03;
    return scene;
}

// Where the corners of a 16:9 screen appear to a pinhole camera of the given
// size that looks at the screen's centre from the frame's centre, turned away
// by yaw (about the vertical axis) and pitch (about the horizontal axis), in
// degrees. Seen square on, the screen is screenWidth_px wide in the picture.
inline QPolygonF perspectiveScreen(QSize camera, double screenWidth_px, double yaw_deg, double pitch_deg) {
    const double halfWidth = 8, halfHeight = 4.5;  // screen units
    const double distance = 40;                    // a normal lens: the screen fills about half the view
    const double focal = screenWidth_px * distance / (2 * halfWidth);
    const double yaw = yaw_deg * M_PI / 180, pitch = pitch_deg * M_PI / 180;
    QPolygonF corners;
    for (const QPointF corner : {QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1), QPointF(-1, 1)}) {
        const double x = corner.x() * halfWidth, y = corner.y() * halfHeight;
        // Yaw, then pitch, then the distance along the view.
        const double x1 = x * std::cos(yaw), z1 = x * std::sin(yaw);
        const double y2 = y * std::cos(pitch) - z1 * std::sin(pitch);
        const double z2 = y * std::sin(pitch) + z1 * std::cos(pitch) + distance;
        corners << QPointF(camera.width() / 2.0 + focal * x1 / z2, camera.height() / 2.0 + focal * y2 / z2);
    }
    return corners;
}

// A board as a real camera may see it: the fitting board at 1280 x 720 with
// codes of about markerPixels at the screen's centre (the QR code's side, its
// white margin not counted; keystone makes the far ones smaller), the screen
// turned by yaw and pitch, a lens term, blur and light that falls towards one
// side. Each frame's noise is given to frame().
struct HardBoard {
    const char* name;
    double markerPixels;
    double yaw_deg;
    double pitch_deg;
    double lens;
    double blurSigma;
    double lightFalloff;
    double noise;  // the deviation to give each frame, in grey levels
};

inline BoardScene hardBoardScene(const HardBoard& board) {
    BoardScene scene;
    scene.positions = fittingBoardPositions();
    // A marker's white square is markerSize of the screen height, its code 0.86 of the square.
    const double screenWidth_px = board.markerPixels / (0.86 * scene.markerSize * 9 / 16);
    scene.screenInCamera = perspectiveScreen(scene.cameraSize, screenWidth_px, board.yaw_deg, board.pitch_deg);
    scene.radial = board.lens;
    scene.blurSigma = board.blurSigma;
    scene.lightFalloff = board.lightFalloff;
    scene.lightCentre = QPointF(0.2, 0.25);
    return scene;
}

class SyntheticCamera {
public:
    SyntheticCamera(const BoardScene& scene, const std::vector<QImage>& markers)
        : SyntheticCamera(scene, drawScreen(scene, markers)) {}

    // Films a picture of the whole screen, such as the application's rendered
    // root; it is scaled to the scene's screen size when it has another.
    SyntheticCamera(const BoardScene& scene, const QImage& screenPicture) : _scene(scene) {
        const QImage screen = screenPicture.size() == scene.screenSize
                                  ? screenPicture.convertToFormat(QImage::Format_RGB32)
                                  : screenPicture.scaled(scene.screenSize, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                        .convertToFormat(QImage::Format_RGB32);
        const QPolygonF screenCorners({QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)});
        QTransform::quadToQuad(scene.screenInCamera, screenCorners, _cameraToScreen);
        _screenToCamera = _cameraToScreen.inverted();
        render(screen);
    }

    int width() const { return _scene.cameraSize.width(); }
    int height() const { return _scene.cameraSize.height(); }
    int stride() const { return 4 * width(); }

    // One BGRA frame with fresh Gaussian noise of the given deviation (levels).
    std::vector<std::uint8_t> frame(SeededRandom& random, double noise) const {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stride()) * height());
        double spare = 0;
        bool haveSpare = false;
        auto gauss = [&] {
            // Box-Muller: two uniform numbers give two independent normal ones.
            if (haveSpare) {
                haveSpare = false;
                return spare;
            }
            const double radius = std::sqrt(-2 * std::log(1 - random.nextDouble()));
            const double angle = 2 * M_PI * random.nextDouble();
            spare = radius * std::sin(angle);
            haveSpare = true;
            return radius * std::cos(angle);
        };
        for (std::size_t i = 0, p = 0; i < _clean.size(); i += 3, p += 4) {
            for (std::size_t c = 0; c < 3; ++c) {
                const double value = _clean[i + c] + noise * gauss();
                bytes[p + 2 - c] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            }
            bytes[p + 3] = 255;
        }
        return bytes;
    }

    // Where a screen point (0..1) appears in the camera picture, 0..1.
    NormalisedPoint cameraPointOf(QPointF screenPoint) const {
        const QPointF ideal = _screenToCamera.map(screenPoint);
        const QPointF centre(width() / 2.0, height() / 2.0);
        QPointF d = ideal;
        for (int i = 0; i < 50; ++i) d = centre + (ideal - centre) / lensScale(d);
        return {d.x() / width(), d.y() / height()};
    }

private:
    double lensScale(QPointF d) const {
        const double half = std::hypot(width(), height()) / 2;
        const double r = std::hypot(d.x() - width() / 2.0, d.y() - height() / 2.0) / half;
        return 1 + _scene.radial * r * r;
    }

    static QImage drawScreen(const BoardScene& scene, const std::vector<QImage>& markers) {
        const int w = scene.screenSize.width();
        const int h = scene.screenSize.height();
        QImage screen(w, h, QImage::Format_RGB32);
        screen.fill(QColor(0x20, 0x25, 0x2B));
        QPainter painter(&screen);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        for (std::size_t i = 0; i < scene.positions.size() && i < markers.size(); ++i) {
            const QPointF centre(scene.positions[i].x() * w, scene.positions[i].y() * h);
            const double side = scene.markerSize * h;
            const double margin = 0.07 * side;
            const QRectF square(centre.x() - side / 2, centre.y() - side / 2, side, side);
            painter.fillRect(square, Qt::white);
            painter.drawImage(square.adjusted(margin, margin, -margin, -margin), markers[i]);
        }
        return screen;
    }

    // The camera's view, 2 x 2 samples a pixel, with a camera's muted contrast.
    void render(const QImage& screen) {
        const int w = width(), h = height();
        const double cx = w / 2.0, cy = h / 2.0;
        const double half = std::hypot(w, h) / 2;
        const QTransform& t = _cameraToScreen;
        std::vector<float> sharp(static_cast<std::size_t>(w) * h * 3);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum[3] = {0, 0, 0};
                for (double sy : {0.25, 0.75}) {
                    for (double sx : {0.25, 0.75}) {
                        // The lens term, then the perspective to the screen (0..1).
                        const double dx = x + sx - cx, dy = y + sy - cy;
                        const double scale = 1 + _scene.radial * (dx * dx + dy * dy) / (half * half);
                        const double ix = cx + dx * scale, iy = cy + dy * scale;
                        const double wz = t.m13() * ix + t.m23() * iy + t.m33();
                        const double u = (t.m11() * ix + t.m21() * iy + t.m31()) / wz;
                        const double v = (t.m12() * ix + t.m22() * iy + t.m32()) / wz;
                        const QRgb rgb = sampleScreen(screen, u, v);
                        sum[0] += qRed(rgb);
                        sum[1] += qGreen(rgb);
                        sum[2] += qBlue(rgb);
                    }
                }
                float* out = &sharp[(static_cast<std::size_t>(y) * w + x) * 3];
                const float light = lightAt(x + 0.5, y + 0.5);
                for (int c = 0; c < 3; ++c) out[c] = 24.0f + 0.82f * light * sum[c] / 4.0f;
            }
        }
        _clean = blur(sharp);
    }

    float lightAt(double x, double y) const {
        if (_scene.lightFalloff <= 0) return 1.0f;
        const double lx = _scene.lightCentre.x() * width(), ly = _scene.lightCentre.y() * height();
        const double farthest = std::hypot(std::max(lx, width() - lx), std::max(ly, height() - ly));
        return static_cast<float>(1 - _scene.lightFalloff * std::hypot(x - lx, y - ly) / farthest);
    }

    static QRgb sampleScreen(const QImage& screen, double u, double v) {
        if (!(u >= 0 && v >= 0 && u < 1 && v < 1)) return qRgb(70, 66, 60);  // the wall
        const int x = std::min(static_cast<int>(u * screen.width()), screen.width() - 1);
        const int y = std::min(static_cast<int>(v * screen.height()), screen.height() - 1);
        return reinterpret_cast<const QRgb*>(screen.constScanLine(y))[x];
    }

    std::vector<float> blur(const std::vector<float>& image) const {
        const int w = width(), h = height();
        const double sigma = _scene.blurSigma;
        if (sigma <= 0) return image;
        const int radius = static_cast<int>(std::ceil(3 * sigma));
        std::vector<float> kernel;
        float total = 0;
        for (int i = -radius; i <= radius; ++i) {
            kernel.push_back(static_cast<float>(std::exp(-i * i / (2 * sigma * sigma))));
            total += kernel.back();
        }
        for (float& k : kernel) k /= total;
        std::vector<float> across(image.size()), result(image.size());
        auto at = [&](const std::vector<float>& img, int x, int y, int c) {
            x = std::clamp(x, 0, w - 1);
            y = std::clamp(y, 0, h - 1);
            return img[(static_cast<std::size_t>(y) * w + x) * 3 + c];
        };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (int c = 0; c < 3; ++c) {
                    float sum = 0;
                    for (int i = -radius; i <= radius; ++i) sum += kernel[i + radius] * at(image, x + i, y, c);
                    across[(static_cast<std::size_t>(y) * w + x) * 3 + c] = sum;
                }
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (int c = 0; c < 3; ++c) {
                    float sum = 0;
                    for (int i = -radius; i <= radius; ++i) sum += kernel[i + radius] * at(across, x, y + i, c);
                    result[(static_cast<std::size_t>(y) * w + x) * 3 + c] = sum;
                }
            }
        }
        return result;
    }

    BoardScene _scene;
    QTransform _cameraToScreen;
    QTransform _screenToCamera;
    std::vector<float> _clean;  // RGB, 0..255
};

// The tag of the boards the tests show.
inline constexpr const char* boardTag = "TVS123456A";

// The generated markers "TVS123456A:0" .. as pictures.
inline std::vector<QImage> markerImages(int count) {
    std::vector<QImage> images;
    for (const auto& png : makeCalibrationMarkers(boardTag, count)) {
        images.push_back(QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG"));
    }
    return images;
}

// The fitting board on a 1920 x 1080 screen, seen keystoned with a mild lens
// term at 1280 x 720; rendered once per test program.
inline const SyntheticCamera& boardCamera() {
    static const SyntheticCamera camera(keystoneScene(fittingBoardPositions()), markerImages(9));
    return camera;
}

// How far a point found in the camera picture lies from where the screen point
// appears, in camera pixels.
inline double pixelError(const SyntheticCamera& camera, NormalisedPoint found, QPointF screenPoint) {
    const NormalisedPoint truth = camera.cameraPointOf(screenPoint);
    return std::hypot((found.x - truth.x) * camera.width(), (found.y - truth.y) * camera.height());
}

}  // namespace tarvona::host::testing
