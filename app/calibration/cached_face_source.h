#pragma once

#include <QImage>

class QPainter;

namespace tarvona {

// A widget that keeps everything it shows, children included, as one picture
// (its face), so that a filter over it can tell an unchanged face by the
// picture's cache key instead of rendering the widget again. Main thread only.
class CachedFaceSource {
public:
    virtual ~CachedFaceSource() = default;

    // The face for a painter of that device scale, painted first when it is stale
    // or of another pixel ratio; it covers the widget's rectangle and carries its
    // pixel ratio. A null picture when the widget has no single face (it has
    // children of its own, or is drawn anew on every repaint).
    virtual QImage cachedFace(double deviceScale) = 0;
};

// Device pixels per logical unit of the painter: its device's pixel ratio times
// the scale of its world transform (1 when that is not a positive finite number).
double deviceScaleOf(const QPainter& painter);

}  // namespace tarvona
