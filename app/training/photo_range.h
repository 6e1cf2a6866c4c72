#pragma once

#include <QImage>
#include <QSizeF>
#include <functional>

class QObject;
class QPainter;

namespace tarvona {

// The photograph of the indoor training bay on which the precision lab and the
// dynamic sport scene stand. Decoded once through the shared asset pictures and
// kept for the life of the process (KeptAssetPicture). Main thread only.
class IndoorRange {
public:
    IndoorRange() = delete;

    static constexpr const char* picture = "assets/images/indoor-training-bay-v1.png";

    // Decodes the photograph off the main thread (at once when it is decoded
    // already), then calls done with it, unless context is given and is gone. A
    // failure gives a null picture and keeps nothing: the next load tries again.
    static void load(std::function<void(const QImage&)> done = {}, QObject* context = nullptr);
    // The decoded photograph; null until a load has succeeded.
    static QImage image();
};

// The photo-range backdrop: nothing until the photograph is decoded; then the
// photograph covering the scene, darkened towards the top and a little at the
// bottom, so that the targets and the shell's texts stand out. Stateless.
class IndoorRangePainter {
public:
    void paint(QPainter& canvas, QSizeF size) const;
};

}  // namespace tarvona
