#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <optional>

#include "app/walk_sprites/core/walk_sheet.h"

namespace tarvona {

// A walk sheet as drawn together with its mask and the registration of its 16
// frames, so that every frame can be drawn with the same figure height, ground
// line and body axis, and a point tested against a frame drawn that way. Kept
// by the loaders' caches and shared by every game that draws the sheet. Main
// thread only once loaded.
class CityAtlas {
public:
    CityAtlas(QImage image, PedestrianMask mask) : _image(std::move(image)), _mask(std::move(mask)) {}

    const QImage& image() const { return _image; }
    const PedestrianMask& mask() const { return _mask; }

    // The 16 registrations, measured on the first read and kept.
    const WalkRegistrations& registration() const;
    // Measures the registration now.
    void prepareAnimation() const { registration(); }
    // Whether the registration has been measured.
    bool isRegistered() const { return _registration.has_value(); }

    // The source rectangle of frame in the image.
    QRectF frameSource(int frame) const;
    // Where to draw frame (taken modulo 16) so that its figure stands registered in rect.
    QRectF frameRect(const QRectF& rect, int frame) const;
    // The alpha (0..255) under point of frame (taken modulo 16) drawn at frameRect(rect, frame).
    double registeredAlpha(int frame, const QRectF& rect, QPointF point) const;

private:
    QImage _image;
    PedestrianMask _mask;
    mutable std::optional<WalkRegistrations> _registration;
};

}  // namespace tarvona
