#pragma once

#include <memory>

#include "app/training/obstacle_target_painter.h"
#include "app/training/paper_target_painter.h"
#include "app/training/target_box_view.h"
#include "app/training/target_painter.h"

namespace tarvona {

// A target view whose face is one painter drawn over the whole box.
class PaintedTargetView : public TargetBoxView {
    Q_OBJECT
public:
    PaintedTargetView(std::shared_ptr<const TargetPainter> painter, QSizeF naturalSize, QMarginsF overflow,
                      QWidget* parent = nullptr);

protected:
    void paintBox(QPainter& canvas) const override;
    // A painter that would repaint over its own face (a gong whose diameter is not
    // a number) is drawn on every repaint.
    bool cacheable() const override { return !_painter->shouldRepaint(*_painter); }

private:
    std::shared_ptr<const TargetPainter> _painter;
};

// Room around a paper or steel face for its edge and elevation shadow.
inline constexpr QMarginsF paperFaceOverflow{8, 8, 8, 8};
// Room around a figure for the soft shadow that it casts down and to the right.
inline constexpr QMarginsF castShadowOverflow{48, 48, 48, 48};

// A target view of a kind whose face is always drawn by the same painter.
template <typename Painter, TargetKind kind, const QMarginsF& room>
class FixedPaintedTarget : public PaintedTargetView {
public:
    explicit FixedPaintedTarget(QWidget* parent = nullptr)
        : PaintedTargetView(std::make_shared<Painter>(), naturalBoxSize(kind), room, parent) {}
};

using IpscTarget = FixedPaintedTarget<IpscTargetPainter, TargetKind::ipsc, paperFaceOverflow>;
using IdpaTarget = FixedPaintedTarget<IdpaTargetPainter, TargetKind::idpa, paperFaceOverflow>;
using PrecisionRingTarget =
    FixedPaintedTarget<PrecisionRingTargetPainter, TargetKind::precisionRings, paperFaceOverflow>;
using Ts2Target = FixedPaintedTarget<Ts2TargetPainter, TargetKind::ts2, paperFaceOverflow>;
using SteelPlateTarget = FixedPaintedTarget<SteelPlateTargetPainter, TargetKind::steelPlate, paperFaceOverflow>;
using ObstacleTarget = FixedPaintedTarget<ObstacleTargetPainter, TargetKind::obstacle, castShadowOverflow>;

// The gong on its post: the plate grows with the diameter, the box stays 210 x 290.
class SteelPlate : public PaintedTargetView {
    Q_OBJECT
public:
    explicit SteelPlate(double gongInches, QWidget* parent = nullptr);
};

}  // namespace tarvona
