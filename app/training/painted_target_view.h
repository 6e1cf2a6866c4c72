#pragma once

#include <memory>

#include "app/training/target_box_view.h"
#include "app/training/target_painter.h"

namespace tarvona {

// A target view whose face is one painter drawn over the whole box.
class PaintedTargetView : public TargetBoxView {
    Q_OBJECT
public:
    PaintedTargetView(std::shared_ptr<const TargetPainter> painter, QSizeF naturalSize, QMarginsF overflow,
                      QWidget* parent = nullptr);

    const TargetPainter& painter() const { return *_painter; }
    // Takes a new painter; the face is drawn again when its repaint test asks for it.
    void setPainter(std::shared_ptr<const TargetPainter> painter);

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

class IpscTarget : public PaintedTargetView {
    Q_OBJECT
public:
    explicit IpscTarget(QWidget* parent = nullptr);
};

class IdpaTarget : public PaintedTargetView {
    Q_OBJECT
public:
    explicit IdpaTarget(QWidget* parent = nullptr);
};

class PrecisionRingTarget : public PaintedTargetView {
    Q_OBJECT
public:
    explicit PrecisionRingTarget(QWidget* parent = nullptr);
};

class Ts2Target : public PaintedTargetView {
    Q_OBJECT
public:
    explicit Ts2Target(QWidget* parent = nullptr);
};

class SteelPlateTarget : public PaintedTargetView {
    Q_OBJECT
public:
    explicit SteelPlateTarget(QWidget* parent = nullptr);
};

class ObstacleTarget : public PaintedTargetView {
    Q_OBJECT
public:
    explicit ObstacleTarget(QWidget* parent = nullptr);
};

// The gong on its post: the plate grows with the diameter, the box stays 210 x 290.
class SteelPlate : public PaintedTargetView {
    Q_OBJECT
public:
    explicit SteelPlate(double gongInches, QWidget* parent = nullptr);
};

}  // namespace tarvona
