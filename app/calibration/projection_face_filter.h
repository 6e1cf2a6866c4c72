#pragma once

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <memory>

#include "app/calibration/core/projection_colour_filter.h"

class QPainter;

namespace tarvona {

// The projection colour filter over pictures at any pixel ratio. It keeps the
// last face it filtered and filters again only when the face (its cache key:
// content, size and pixel ratio) or the strength changes. Main thread only.
class ProjectionFaceFilter {
public:
    explicit ProjectionFaceFilter(double strength) : _filter(strength) {}

    void setStrength(double strength) { _filter.setStrength(strength); }
    double strength() const { return _filter.strength(); }

    // The face through the filter, with the face's pixel ratio.
    const QImage& filtered(const QImage& face);
    // The same for a premultiplied face that, since the last call for it,
    // changed only within changed (device pixels): only those parts are
    // filtered again. A face that is not the picture filtered last (another
    // picture, size or pixel ratio) or a new strength is filtered whole.
    const QImage& filteredChanges(const QImage& face, const QRegion& changed);
    // Filters a premultiplied ARGB32 picture in place.
    void filterInPlace(QImage& picture);

    // How many times a picture, or parts of one, was run through the filter.
    std::uint64_t passes() const { return _passes; }
    // How many pixels were run through the filter.
    std::uint64_t filteredPixels() const { return _filteredPixels; }

private:
    void filter(const QImage& source, QImage& target);
    void filterRows(const QImage& source, QImage& target, const QRect& part);

    ProjectionColourFilter _filter;
    QImage _filtered;
    qint64 _filteredKey = 0;
    double _filteredStrength = -1;
    std::uint64_t _passes = 0;
    std::uint64_t _filteredPixels = 0;
};

// A widget that keeps everything it shows as one picture (its face) and can show
// that picture through a projection face filter itself, so that the filter works
// on the kept face instead of rendering the widget again. Main thread only.
class FilterableFace {
public:
    virtual ~FilterableFace() = default;
    // Shows the face through filter from now on; nullptr shows it unfiltered.
    virtual void setFaceFilter(std::shared_ptr<ProjectionFaceFilter> filter) = 0;
};

// Device pixels per logical unit of the painter: its device's pixel ratio times
// the scale of its world transform (1 when that is not a positive finite number).
double deviceScaleOf(const QPainter& painter);

// Draws a picture kept at device pixels with its top-left corner at the
// painter's origin. Where one picture pixel falls on one device pixel (the
// painter scales by exactly the picture's pixel ratio, without rotation), it
// is drawn one to one, which the toolkit does as a plain blend of rows; at a
// fractional ratio such as 1.5 it would otherwise resample every pixel.
void drawDevicePicture(QPainter& painter, const QImage& picture);

}  // namespace tarvona
