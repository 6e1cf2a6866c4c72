#pragma once

#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <memory>

#include "app/calibration/projection_face_filter.h"
#include "app/stage/core/target_kind.h"

namespace tarvona {

// The natural box of a target kind in logical pixels.
QSizeF naturalBoxSize(TargetKind kind);

// A view that draws one target in a box of the target's natural size, scaled
// into the box that its caller places. Stands, shadows and hit marks draw outside
// the box while a widget is clipped to its rectangle, so the view reaches beyond
// the box by its overflow margins (given in natural units and scaled with the
// box); it lets mouse events through to what lies under it.
//
// The painted face is kept in the view's own repaint layer at device-pixel size,
// so that a repaint that is caused by something else on the stage (a move, a
// neighbour) only copies it. One layer serves the screen and every smaller
// rendering (the scene reference capture); a rendering at a larger pixel ratio
// paints the layer at that ratio. Seen through the projection colour filter, the
// view draws the filtered layer, which the filter keeps until the layer changes.
// Main thread only.
class TargetBoxView : public QWidget, public FilterableFace {
    Q_OBJECT
public:
    void setFaceFilter(std::shared_ptr<ProjectionFaceFilter> filter) override;

    QSizeF naturalSize() const { return _natural; }
    QMarginsF overflow() const { return _overflow; }

    // Places the box in the parent's coordinates; the view's rectangle is the box
    // grown by the scaled overflow, rounded outwards to whole pixels. A view that
    // is resized without a box takes its box from its rectangle.
    void placeBox(const QRectF& box);
    // The box in the view's own coordinates.
    QRectF box() const { return _box; }
    // The natural box with its overflow.
    QSize sizeHint() const override;

    // While the view is built: the wooden stand behind the target, and room for it.
    void setMounted(bool mounted);
    bool mounted() const { return _mounted; }

    // The opacity the face is drawn with (1 by default); the kept layer stays.
    virtual void setFaceOpacity(double opacity);
    double faceOpacity() const { return _faceOpacity; }

protected:
    TargetBoxView(QSizeF naturalSize, QMarginsF overflow, QWidget* parent);

    // While the view is built: the overflow, with the view resized to its hint.
    void setOverflow(QMarginsF overflow);
    // Draws the target in natural units, the box's top-left corner at (0, 0).
    virtual void paintBox(QPainter& canvas) const = 0;
    // Whether the painted face may be kept between repaints (else it is painted
    // anew on every repaint).
    virtual bool cacheable() const { return true; }
    // The face has changed: the next repaint draws it anew.
    void refreshFace();
    // Called after the box has moved or changed size in the view.
    virtual void boxChanged() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF boxInRect(QSizeF rectSize) const;
    void setBox(const QRectF& box);
    void paintFace(QPainter& canvas) const;
    // The repaint layer at the pixel ratio for a painter of that device scale.
    const QImage& face(double deviceScale);

    QSizeF _natural;
    QMarginsF _overflow;
    QRectF _box;
    bool _mounted = false;
    double _faceOpacity = 1;
    QSize _placedSize;  // the rectangle's size that placeBox set, while it holds
    QImage _face;
    bool _faceStale = true;
    std::shared_ptr<ProjectionFaceFilter> _faceFilter;
};

}  // namespace tarvona
