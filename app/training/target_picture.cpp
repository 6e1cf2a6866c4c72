/*
 * Checks and decodes target pictures, hands cached requests on to the shared picture cache, and
 * places and draws the results. A picture's header is checked against the pixel limit before its
 * pixels are decoded, and a failed read gives a null image instead of an exception. The rectangle
 * helpers work out where a picture goes, and drawPictureSmooth draws it there with filtering
 * suited to the reduction.
 */
#include "app/training/target_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QString>
#include <cmath>
#include <exception>
#include <filesystem>

#include "app/training/target_picture_cache.h"
#include "engine/asset_path.h"

namespace tarvona {

namespace {

QImage readChecked(const std::string& source, QSize largest) {
    const std::filesystem::path path = assetPath(source);
    std::error_code error;
    // The overload with an error code returns false for a missing or unreachable path, where the
    // other one could throw.
    if (!std::filesystem::is_regular_file(path, error)) return {};

    QImageReader reader(QFile::decodeName(QByteArray::fromStdString(path.native())));
    // Comes before read(), so that a header announcing too many pixels is refused without
    // allocating them.
    if (checkPictureHeader(reader) != PictureCheck::fits) return {};
    const QSize header = reader.size();

    // Only reduces: a smaller picture keeps its size. With a limit of 1000 x 1000, 4000 x 3000
    // becomes 1000 x 750, and 5000 x 1 would round to a height of 0, so each side is held at 1 or
    // more.
    if (largest.isValid() && (header.width() > largest.width() || header.height() > largest.height())) {
        // Decoders that can (JPEG) decode straight at the reduced size.
        reader.setScaledSize(header.scaled(largest, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage picture = reader.read();
    // The decoded size is checked as well, since the header is only what the file claims.
    if (picture.isNull() || qint64(picture.width()) * picture.height() > maximumPicturePixels) return {};
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    return picture;
}

}  // namespace

PictureCheck checkPictureHeader(QImageReader& reader) {
    const QSize header = reader.size();
    if (!header.isValid()) return PictureCheck::unreadable;
    // Multiplied in 64 bits: 70000 x 70000 is 4.9 billion, more than a 32-bit int holds.
    if (qint64(header.width()) * qint64(header.height()) > maximumPicturePixels) return PictureCheck::tooManyPixels;
    return PictureCheck::fits;
}

PictureCheck checkPictureBytes(const QByteArray& bytes, const QList<QByteArray>& formats) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return PictureCheck::unreadable;
    QImageReader reader(&buffer);
    // Raw bytes come without a file name, so the format is detected from the content and then has
    // to be one the caller lists.
    reader.setDecideFormatFromContent(true);
    if (!formats.contains(reader.format())) return PictureCheck::unreadable;
    return checkPictureHeader(reader);
}

QImage readTargetPicture(const std::string& source, QSize largest) {
    try {
        return readChecked(source, largest);
    } catch (const std::exception&) {  // memory for a large picture ran out
        return {};
    }
}

QImage assetPicture(const std::string& source) {
    return TargetPictureCache::instance().readNow(source);
}

void loadAssetPicture(const std::string& source, std::function<void(const QImage&)> done, QObject* context) {
    // The cache outlives every caller: a decode finished after its caller is gone is
    // still kept, and callers that come while it runs share it.
    TargetPictureCache::instance().request(source, context ? context : QCoreApplication::instance(),
                                           [done = std::move(done)](const QImage& picture) {
                                               if (done) done(picture);
                                           });
}

QImage loadedAssetPicture(const std::string& source) { return TargetPictureCache::instance().cached(source); }

namespace {

// Centres the scaled picture on the box. For 400 x 200 in a 100 x 100 box, fitting gives 100 x 50
// starting at y 25; covering gives 200 x 100 starting at x -50, so the overhang is left for the
// caller to clip. An empty picture or box gives an empty rectangle.
QRectF scaledPictureRect(QSizeF picture, const QRectF& box, Qt::AspectRatioMode mode) {
    if (picture.isEmpty() || box.isEmpty()) return {};
    const QSizeF scaled = picture.scaled(box.size(), mode);
    return {box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled};
}

}  // namespace

QRectF fittedPictureRect(QSizeF picture, const QRectF& box) {
    return scaledPictureRect(picture, box, Qt::KeepAspectRatio);
}

QRectF coveredPictureRect(QSizeF picture, const QRectF& box) {
    return scaledPictureRect(picture, box, Qt::KeepAspectRatioByExpanding);
}

void drawPictureSmooth(QPainter& canvas, const QImage& picture, const QRectF& target) {
    if (picture.isNull() || target.isEmpty()) return;
    // The reduction is judged in device pixels, so the canvas's scale counts. A picture 1000 wide
    // shown on 400 pixels is reduced first, as 800 < 1000; on 500 pixels it is drawn directly.
    const QRectF onDevice = canvas.deviceTransform().mapRect(target);
    const double width = std::ceil(onDevice.width());
    const double height = std::ceil(onDevice.height());
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    // Bilinear filtering alone skips pixels when it reduces by more than half.
    if (std::isfinite(width) && std::isfinite(height) && width >= 1 && height >= 1 &&
        (width * 2 < picture.width() || height * 2 < picture.height())) {
        // The reduced copy is still drawn into the logical target, and the canvas's transform maps
        // it to the device.
        canvas.drawImage(target, picture.scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        canvas.drawImage(target, picture);
    }
    canvas.restore();
}

}  // namespace tarvona
