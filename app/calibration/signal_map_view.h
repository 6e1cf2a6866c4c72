#pragma once

#include <QImage>
#include <QWidget>

#include "engine/channel_value.h"

namespace tarvona {

// The local detector's signal map from the host's comparison figures: the grey
// PNG ("maskPng"), centred in its box and scaled down (never enlarged), with the
// last candidate ("candidateX", "candidateY", fractions of the box) marked by a
// red ring and cross. A new image replaces the shown one only once it has been
// decoded, so the map does not flicker between reports. Main thread only.
class SignalMapView : public QWidget {
    Q_OBJECT
public:
    explicit SignalMapView(QWidget* parent = nullptr);

    // Takes the newest experiment map; the box is sized within available width.
    void follow(const ChannelValue& experiment, double available);

    const QImage& image() const { return _image; }
    // The candidate's fractions as last given (−1 when none).
    double candidateX() const { return _candidateX; }
    double candidateY() const { return _candidateY; }
    // Where the image lies in the widget.
    QRectF imageRect() const;

    QSize sizeHint() const override { return _box; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage _image;
    QByteArray _decodedBytes;
    double _candidateX = -1;
    double _candidateY = -1;
    QSize _box{213, 120};
};

}  // namespace tarvona
