#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <functional>
#include <string>

class QImageReader;
class QObject;
class QPainter;

namespace tarvona {

// The largest picture the system takes, in pixels; larger ones are refused by
// their header before any decoding.
inline constexpr qint64 maximumPicturePixels = 24'000'000;

enum class PictureCheck { fits, tooManyPixels, unreadable };

// What the reader's header says: a valid size of at most maximumPicturePixels,
// counted in 64 bits, fits. Reads the header only.
PictureCheck checkPictureHeader(QImageReader& reader);
// The same for a picture in memory, whose format is told by its content and must
// be one of formats (Qt's names: "png", "jpeg", "webp", …). Thread safe.
PictureCheck checkPictureBytes(const QByteArray& bytes, const QList<QByteArray>& formats);

// Reads a target picture from an "assets/…" source or a file path. The source
// opens only as a regular file, and a picture of more than maximumPicturePixels is
// refused by its header before any decoding. The format comes from the content
// when the file name's suffix names none (installed pictures end in ".img"). A picture larger than `largest` (when
// valid) is reduced to fit it, aspect kept. The picture comes in premultiplied
// ARGB32, ready to be drawn; a null picture when it cannot be read.
// Thread safe.
QImage readTargetPicture(const std::string& source, QSize largest = {});

// The picture of an application asset, decoded once and
// shared through the target picture cache; a null picture when it cannot be read
// (asked again, it is read again). Main thread only.
QImage assetPicture(const std::string& source);

// Decodes the picture of an application asset on the file queue and keeps it in
// the same cache, so that assetPicture and loadedAssetPicture find it; then calls
// done with it on the main thread (a null picture when it cannot be read, which
// is not kept: the next load reads the file again), unless context is given and
// has been destroyed. A picture already kept is given at once. Main thread only.
void loadAssetPicture(const std::string& source, std::function<void(const QImage&)> done = {},
                      QObject* context = nullptr);

// The picture of an application asset once it has been decoded and kept; a null
// picture before, never decoding on the spot. What scene painters draw from a
// picture loaded for them. Main thread only.
QImage loadedAssetPicture(const std::string& source);

// The rectangle of a picture of the size fitted whole into box, centred.
QRectF fittedPictureRect(QSizeF picture, const QRectF& box);

// The rectangle of a picture of the size scaled to cover box, centred: the
// picture fills the box and is cropped evenly on the sides that overflow.
QRectF coveredPictureRect(QSizeF picture, const QRectF& box);

// Draws the picture stretched into target with high filter quality: a picture
// much larger than it appears on the device is first reduced with area
// averaging, then drawn with smooth filtering.
void drawPictureSmooth(QPainter& canvas, const QImage& picture, const QRectF& target);

}  // namespace tarvona
