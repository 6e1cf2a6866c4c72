/*
 * Maps a frame number to its slot in the sheet and to its registered place on screen, and turns a
 * drawn point back into slot fractions for the mask.
 */
#include "app/walk_sprites/city_atlas.h"

namespace tarvona {

namespace {

// The second modulo brings C++'s negative remainders into range: frame -1 gives -1, then 15.
int wrappedFrame(int frame) { return ((frame % walkFrameCount) + walkFrameCount) % walkFrameCount; }

WalkRect walkRect(const QRectF& rect) { return {rect.left(), rect.top(), rect.right(), rect.bottom()}; }

QRectF qRect(const WalkRect& rect) { return QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)); }

}  // namespace

const WalkRegistrations& CityAtlas::registration() const {
    // Fills a mutable member without a lock, so first reads must not run concurrently.
    if (!_registration) _registration = registerWalkSheet(_mask);
    return *_registration;
}

QRectF CityAtlas::frameSource(int frame) const {
    return qRect(walkFrameSource(_image.width(), _image.height(), wrappedFrame(frame)));
}

QRectF CityAtlas::frameRect(const QRectF& rect, int frame) const {
    return qRect(registeredFrameRect(walkRect(rect), registration()[wrappedFrame(frame)]));
}

double CityAtlas::registeredAlpha(int frame, const QRectF& rect, QPointF point) const {
    const QRectF drawn = frameRect(rect, frame);
    return _mask.alphaAt(wrappedFrame(frame), (point.x() - drawn.left()) / drawn.width(),
                         (point.y() - drawn.top()) / drawn.height());
}

}  // namespace tarvona
