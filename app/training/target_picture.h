#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <functional>
#include <string>

class QObject;
class QPainter;

namespace tarvona {

// Reads a target picture from an "assets/…" source or a file path. The source
// opens only as a regular file, and a picture of more than 24,000,000 pixels is
// refused by its header before any decoding. A picture larger than `largest` (when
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
