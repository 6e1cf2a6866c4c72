/*
 * Draws blurred paths and shadows by rasterising them at device resolution, blurring only the
 * alpha and tinting the result. A public call maps its shape to device pixels, lets deviceArea
 * choose a padded pixel rectangle or refuse, and builds a key of the shape's geometry. The
 * function blurred completes that key, answers from the shared cache or makes the picture, and
 * drawInDevicePixels puts it on the canvas. The cache is the only state shared between calls, and
 * it is touched only under its mutex.
 */
#include "app/ui/canvas_blur.h"

#include <QByteArray>
#include <QCache>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/ui/core/alpha_blur.h"

namespace tarvona {

namespace {

// Blurred pictures are refused above this side, in device pixels.
constexpr double maximumSide = 8192;
// The cache holds up to this many kilobytes of blurred pictures.
constexpr int cacheKilobytes = 64 * 1024;
// Device coordinates are compared in steps of 1/256 pixel.
constexpr double keyStep = 256;

// Rounding makes nearly equal coordinates share a key: 10.25 gives 2624, and 10.251, which is
// 2624.256 steps, gives 2624 too.
qint32 quantised(double value) { return qint32(std::lround(value * keyStep)); }

// The lock is needed even for lookups, because QCache::object changes the order in which entries
// are evicted.
struct BlurCache {
    QMutex mutex;
    QCache<QByteArray, QImage> images{cacheKilobytes};
};

// Built on first use; C++ guarantees that a function's static is initialised once even when
// threads arrive together.
BlurCache& blurCache() {
    static BlurCache cache;
    return cache;
}

// Where a blurred picture lies in device pixels and what its cache key is.
struct DeviceArea {
    // Whole device pixels, negative when the padded shape starts left of or above the device's
    // origin.
    QPoint origin;
    QSize size;
    double sigmaX = 0;
    double sigmaY = 0;
};

// Gives the pixel rectangle that holds the shape and its blur, or nothing when it cannot be
// rasterised. Bounds from 10.3 to 20.6 with sigma 2 are padded by 7 to 3.3 and 27.6, so the origin
// is 3 and the size 28 - 3 = 25.
std::optional<DeviceArea> deviceArea(const QRectF& deviceBounds, double sigmaX, double sigmaY) {
    if (!std::isfinite(sigmaX) || !std::isfinite(sigmaY) || sigmaX < 0 || sigmaY < 0) return std::nullopt;
    // blurAlpha treats pixels beyond the edge as transparent, so without three sigmas of room the
    // blur would end in a hard edge. The extra pixel leaves space for antialiasing.
    const double padX = std::ceil(3 * sigmaX) + 1;
    const double padY = std::ceil(3 * sigmaY) + 1;
    const QRectF region = deviceBounds.adjusted(-padX, -padY, padX, padY);
    const double values[] = {region.left(), region.top(), region.right(), region.bottom()};
    for (const double value : values) {
        // Must come before the casts to int below: converting a value that is not finite or does
        // not fit is undefined in C++.
        if (!std::isfinite(value) || std::abs(value) > 1e6) return std::nullopt;
    }
    if (region.width() > maximumSide || region.height() > maximumSide) return std::nullopt;
    DeviceArea area;
    area.origin = QPoint(int(std::floor(region.left())), int(std::floor(region.top())));
    // The right and bottom edges round outwards and are measured from the rounded origin, so
    // pixels that are only partly covered are kept.
    area.size = QSize(int(std::ceil(region.right())) - area.origin.x(), int(std::ceil(region.bottom())) - area.origin.y());
    area.sigmaX = sigmaX;
    area.sigmaY = sigmaY;
    if (area.size.isEmpty()) return std::nullopt;
    return area;
}

// The blurred, coloured picture of what rasterise draws in white into an alpha
// picture whose top-left pixel is the area's origin.
QImage blurred(const DeviceArea& area, const QColor& colour, QByteArray key,
               const std::function<void(QPainter&)>& rasterise) {
    {
        QDataStream stream(&key, QIODevice::Append);
        // The origin stays out of the key on purpose: a shape moved by whole pixels finds the same
        // picture again. Everything else that changes the pixels has to be in the key, here or in
        // the caller's part.
        stream << quantised(area.sigmaX) << quantised(area.sigmaY) << colour.rgba() << area.size;
    }
    BlurCache& cache = blurCache();
    {
        const QMutexLocker lock(&cache.mutex);
        // The copy is made while the lock is held, since another thread's insert may evict and
        // delete the cached object. QImage shares its pixels, so the copy is cheap and outlives
        // the eviction.
        if (const QImage* found = cache.images.object(key)) return *found;
    }
    // From here to the insert no lock is held, so a slow blur does not hold up other threads. Two
    // threads may then make the same picture; the later insert replaces an equal one.
    QImage coloured(area.size, QImage::Format_ARGB32_Premultiplied);
    coloured.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&coloured);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // Lets rasterise draw in plain device coordinates while the area's origin lands on pixel
        // 0, 0.
        painter.translate(-area.origin);
        rasterise(painter);
    }
    const int width = area.size.width();
    const int height = area.size.height();
    // Only the alpha is kept, so the colours that rasterise drew do not matter. Rows are packed
    // without gaps, which is why the stride passed to blurAlpha equals the width.
    std::vector<std::uint8_t> alpha(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(coloured.constScanLine(y));
        for (int x = 0; x < width; ++x) alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)] = uchar(qAlpha(source[x]));
    }
    blurAlpha(alpha.data(), width, height, width, area.sigmaX, area.sigmaY);

    // The shape's pixels give way to the colour at the blurred alpha.
    const QRgb premultiplied = qPremultiply(colour.rgba());
    for (int y = 0; y < height; ++y) {
        auto* target = reinterpret_cast<QRgb*>(coloured.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const uint a = alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            target[x] = qRgba((qRed(premultiplied) * a + 127) / 255, (qGreen(premultiplied) * a + 127) / 255,
                              (qBlue(premultiplied) * a + 127) / 255, (qAlpha(premultiplied) * a + 127) / 255);
        }
    }
    const QMutexLocker lock(&cache.mutex);
    // The cost is in kilobytes, plus one so that tiny pictures count as well: 100 by 100 pixels
    // are 40000 bytes, cost 40. The cache owns the new image and deletes it at once if it costs
    // more than the whole limit, so the local copy is returned.
    cache.images.insert(key, new QImage(coloured), int(coloured.sizeInBytes() / 1024) + 1);
    return coloured;
}

// Draws a picture whose pixels are device pixels at their origin, whatever the
// canvas's transform.
void drawInDevicePixels(QPainter& canvas, QPoint origin, const QImage& image) {
    canvas.save();
    // The device transform is the world transform followed by the painter's remaining mapping. Its
    // inverse times the world transform leaves the inverse of that remainder, so together they
    // cancel and one image pixel covers one device pixel.
    canvas.setWorldTransform(canvas.deviceTransform().inverted() * canvas.worldTransform());
    canvas.drawImage(origin, image);
    canvas.restore();
}

// How far one unit of the canvas reaches on the device, across and down.
QPointF deviceScale(const QTransform& transform) {
    // The lengths of the mapped unit vectors, so rotation does not matter: a quarter turn at scale
    // 2 has m11 = 0 and m12 = 2, which gives 2.
    return {std::hypot(transform.m11(), transform.m12()), std::hypot(transform.m21(), transform.m22())};
}

}  // namespace

void drawBlurredPath(QPainter& canvas, const QPainterPath& path, const QColor& colour, double sigma) {
    if (path.isEmpty() || colour.alpha() == 0) return;
    const QTransform transform = canvas.deviceTransform();
    const QPainterPath devicePath = transform.map(path);
    const QPointF scale = deviceScale(transform);
    const auto area = deviceArea(devicePath.boundingRect(), sigma * scale.x(), sigma * scale.y());
    if (!area) return;

    // The prefix keeps path keys apart from those of drawPictureShadow, which share the cache.
    QByteArray key("path");
    {
        QDataStream stream(&key, QIODevice::Append);
        // The fill rule decides whether overlapping parts of the path are filled or left as holes,
        // so equal outlines can need different pictures.
        stream << qint32(devicePath.fillRule());
        for (int i = 0; i < devicePath.elementCount(); ++i) {
            const QPainterPath::Element element = devicePath.elementAt(i);
            // Positions relative to the origin keep the shape's fraction of a pixel, which changes
            // its antialiasing, but drop its whole-pixel place.
            stream << qint8(element.type) << quantised(element.x - area->origin.x())
                   << quantised(element.y - area->origin.y());
        }
    }
    // The path is captured by reference, which holds because blurred runs the function before it
    // returns and does not store it.
    const QImage image = blurred(*area, colour, key, [&devicePath](QPainter& painter) {
        painter.fillPath(devicePath, Qt::white);
    });
    drawInDevicePixels(canvas, area->origin, image);
}

// Two blurs make the shadow, the key one on top. An elevation of 10 gives an ambient blur of sigma
// 6 in place and a key blur of sigma 4.5 moved down by 5.
void drawElevationShadow(QPainter& canvas, const QPainterPath& path, const QColor& colour, double elevation) {
    if (!std::isfinite(elevation) || elevation <= 0) return;
    QColor ambient = colour;
    ambient.setAlphaF(colour.alphaF() * 0.14);
    drawBlurredPath(canvas, path, ambient, elevation * 0.6);
    QColor key = colour;
    key.setAlphaF(colour.alphaF() * 0.3);
    drawBlurredPath(canvas, path.translated(0, elevation * 0.5), key, elevation * 0.45);
}

void drawPictureShadow(QPainter& canvas, const QImage& picture, const QRectF& target, QPointF offset,
                       const QColor& colour, double sigma) {
    if (picture.isNull() || colour.alpha() == 0) return;
    const QTransform transform = canvas.deviceTransform();
    // The offset is added before mapping, so it is in canvas units and scales with the canvas.
    const QRectF deviceTarget = transform.mapRect(target.translated(offset));
    const QPointF scale = deviceScale(transform);
    const auto area = deviceArea(deviceTarget, sigma * scale.x(), sigma * scale.y());
    if (!area) return;

    QByteArray key("picture");
    {
        QDataStream stream(&key, QIODevice::Append);
        // QImage's cacheKey changes when the picture is modified, so an edited picture does not
        // get its old shadow.
        stream << picture.cacheKey() << quantised(deviceTarget.left() - area->origin.x())
               << quantised(deviceTarget.top() - area->origin.y()) << quantised(deviceTarget.width())
               << quantised(deviceTarget.height());
    }
    const QImage image = blurred(*area, colour, key, [&picture, deviceTarget](QPainter& painter) {
        painter.drawImage(deviceTarget, picture);
    });
    drawInDevicePixels(canvas, area->origin, image);
}

}  // namespace tarvona
