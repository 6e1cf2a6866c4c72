#include "app/rotor_challenge/swaying_picture.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <optional>
#include <vector>

#include "app/training/target_picture.h"

namespace tarvona {

namespace {

constexpr double swayAmplitude = 0.0012;  // of the width
// Pictures are warped on the device up to this side; larger scenes draw still.
constexpr double largestSide = 8192;

// One mesh point along a device row: where it lies and which picture column it shows.
struct Knot {
    double x = 0;
    double source = 0;
    bool moved = false;
};

// The covering picture at one device size, and the frame drawn from it.
struct SwayingFrame {
    qint64 pictureKey = 0;
    QSizeF scene;
    QSize device;
    QImage base;   // the picture covering the scene, not swayed
    QImage frame;  // base with the rows that sway warped for warpedAt
    std::optional<double> warpedAt;
    std::array<double, swayColumns + 1> u{};  // picture fraction of each vertex column
    std::array<double, swayRows + 1> v{};     // picture fraction of each vertex row
    int movingRows = 0;                       // vertex rows from the top that may move
    int bandHeight = 0;                       // device rows that are warped
};

// How much a vertex row showing picture row v sways, 0..1: fully at the top, not from 0.29 down.
double rise(double v) { return std::clamp((0.29 - v) / 0.19, 0.0, 1.0); }

// How much a vertex column showing picture column u sways, 0..1: the left and right sides, not the middle.
double side(double u) {
    return u < 0.4 ? std::clamp((0.4 - u) / 0.12, 0.0, 1.0) : std::clamp((u - 0.65) / 0.14, 0.0, 1.0);
}

SwayingFrame& swayingFrame() {
    static SwayingFrame frame;
    return frame;
}

// a and b mixed with b's weight in 256ths (0..255), for each of the four channels.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t redBlue = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8) & 0xFF00FF;
    const std::uint32_t alphaGreen = (((a >> 8) & 0xFF00FF) * keep + ((b >> 8) & 0xFF00FF) * weight) & 0xFF00FF00;
    return redBlue | alphaGreen;
}

void prepare(SwayingFrame& cache, const QImage& picture, QSizeF scene, QSize device) {
    cache.pictureKey = picture.cacheKey();
    cache.scene = scene;
    cache.device = device;
    cache.warpedAt.reset();
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    cache.base = QImage(device, format);
    cache.base.fill(Qt::transparent);
    {
        QPainter painter(&cache.base);
        drawPictureSmooth(painter, picture, coveredPictureRect(picture.size(), QRectF(QPointF(0, 0), QSizeF(device))));
    }
    cache.frame = cache.base.copy();

    const QRectF cover = coveredPictureRect(picture.size(), QRectF(QPointF(0, 0), scene));
    for (int j = 0; j <= swayColumns; ++j) cache.u[j] = (scene.width() * j / swayColumns - cover.left()) / cover.width();
    cache.movingRows = 0;
    for (int i = 0; i <= swayRows; ++i) {
        cache.v[i] = (scene.height() * i / swayRows - cover.top()) / cover.height();
        if (rise(cache.v[i]) > 0) cache.movingRows = i + 1;
    }
    // A cell whose upper vertices move is distorted down to its lower row.
    const int cellRows = std::min(cache.movingRows, swayRows);
    cache.bandHeight = std::min(device.height(), int(std::ceil(double(device.height()) * cellRows / swayRows)));
}

// Rewrites the rows that sway: along each device row the picture column shown is
// piecewise linear between the mesh's edges and diagonals, as the triangles map it.
void warp(SwayingFrame& cache, double e, double scaleX) {
    const int width = cache.device.width(), height = cache.device.height();
    const int vertexRows = std::min(cache.movingRows + 1, swayRows + 1);
    std::vector<std::array<double, swayColumns + 1>> shift(vertexRows);
    for (int i = 0; i < vertexRows; ++i) {
        for (int j = 0; j <= swayColumns; ++j) {
            shift[i][j] = swayOffset(i, j, cache.u[j], cache.v[i], e, cache.scene.width()) * scaleX;
        }
    }
    const double columnWidth = double(width) / swayColumns;
    std::array<Knot, 2 * swayColumns + 1> knots;
    for (int y = 0; y < cache.bandHeight; ++y) {
        const double rowPosition = (y + 0.5) / height * swayRows;
        const int i = std::min(int(rowPosition), vertexRows - 2);
        const double t = rowPosition - i;
        const auto& upper = shift[i];
        const auto& lower = shift[i + 1];
        for (int j = 0; j <= swayColumns; ++j) {
            const double edgeShift = upper[j] + t * (lower[j] - upper[j]);
            knots[2 * j] = {j * columnWidth + edgeShift, j * columnWidth, upper[j] != 0 || lower[j] != 0};
            if (j == swayColumns) break;
            // The cell's diagonal runs from its upper right to its lower left vertex.
            const double across = (j + 1) - t;
            const double diagonalShift = upper[j + 1] + t * (lower[j] - upper[j + 1]);
            knots[2 * j + 1] = {across * columnWidth + diagonalShift, across * columnWidth,
                                upper[j + 1] != 0 || lower[j] != 0};
        }
        const auto* source = reinterpret_cast<const std::uint32_t*>(cache.base.constScanLine(y));
        auto* target = reinterpret_cast<std::uint32_t*>(cache.frame.scanLine(y));
        for (std::size_t k = 0; k + 1 < knots.size(); ++k) {
            const Knot& from = knots[k];
            const Knot& to = knots[k + 1];
            const int first = std::clamp(int(std::ceil(from.x - 0.5)), 0, width);
            const int end = std::clamp(int(std::ceil(to.x - 0.5)), 0, width);
            if (end <= first) continue;
            if (!from.moved && !to.moved) {
                std::memcpy(target + first, source + first, std::size_t(end - first) * sizeof(std::uint32_t));
                continue;
            }
            // The source column in 16.16 fixed point, stepped along the segment.
            const double slope = (to.source - from.source) / (to.x - from.x);
            std::int64_t at = std::llround((from.source + (first + 0.5 - from.x) * slope - 0.5) * 65536);
            const std::int64_t step = std::llround(slope * 65536);
            for (int x = first; x < end; ++x, at += step) {
                const std::int64_t column = at >> 16;
                const auto weight = std::uint32_t((at >> 8) & 0xFF);
                if (column >= 0 && column < width - 1) {
                    target[x] = blend(source[column], source[column + 1], weight);
                } else {
                    const int clamped = int(std::clamp<std::int64_t>(column, 0, width - 1));
                    const int next = int(std::clamp<std::int64_t>(column + 1, 0, width - 1));
                    target[x] = blend(source[clamped], source[next], weight);
                }
            }
        }
    }
    cache.warpedAt = e;
}

}  // namespace

double swayOffset(int row, int column, double u, double v, double e, double width) {
    if (column <= 0 || column >= swayColumns) return 0;
    const double reach = rise(v) * side(u);
    if (reach == 0) return 0;
    return std::sin(0.8 * e + 0.55 * column + 0.3 * row) * reach *
           std::sin(std::numbers::pi * column / swayColumns) * swayAmplitude * width;
}

void paintSwayingPicture(QPainter& canvas, const QImage& picture, QSizeF size, double e) {
    if (picture.isNull() || size.isEmpty()) return;
    const QRectF scene(QPointF(0, 0), size);
    const QTransform onDevice = canvas.deviceTransform();
    const bool scaledOnly = onDevice.type() <= QTransform::TxScale && onDevice.m11() > 0 && onDevice.m22() > 0;
    const double scaleX = scaledOnly ? onDevice.m11() : 1, scaleY = scaledOnly ? onDevice.m22() : 1;
    const double deviceWidth = std::ceil(size.width() * scaleX), deviceHeight = std::ceil(size.height() * scaleY);
    if (!(deviceWidth <= largestSide && deviceHeight <= largestSide)) {
        drawPictureSmooth(canvas, picture, coveredPictureRect(picture.size(), scene));
        return;
    }
    SwayingFrame& cache = swayingFrame();
    const QSize device{int(deviceWidth), int(deviceHeight)};
    if (cache.pictureKey != picture.cacheKey() || cache.scene != size || cache.device != device) {
        prepare(cache, picture, size, device);
    }
    if (cache.warpedAt != e) warp(cache, e, scaleX);
    canvas.drawImage(scene, cache.frame);
}

}  // namespace tarvona
