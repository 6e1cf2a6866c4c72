#include "app/training/painted_target_view.h"

#include "app/training/obstacle_target_painter.h"
#include "app/training/paper_target_painter.h"

namespace tarvona {

PaintedTargetView::PaintedTargetView(std::shared_ptr<const TargetPainter> painter, QSizeF naturalSize,
                                     QMarginsF overflow, QWidget* parent)
    : TargetBoxView(naturalSize, overflow, parent), _painter(std::move(painter)) {}

void PaintedTargetView::setPainter(std::shared_ptr<const TargetPainter> painter) {
    const bool repaint = painter->shouldRepaint(*_painter);
    _painter = std::move(painter);
    if (repaint) refreshFace();
}

void PaintedTargetView::paintBox(QPainter& canvas) const { _painter->paint(canvas, naturalSize()); }

IpscTarget::IpscTarget(QWidget* parent)
    : PaintedTargetView(std::make_shared<IpscTargetPainter>(), naturalBoxSize(TargetKind::ipsc), paperFaceOverflow, parent) {}

IdpaTarget::IdpaTarget(QWidget* parent)
    : PaintedTargetView(std::make_shared<IdpaTargetPainter>(), naturalBoxSize(TargetKind::idpa), paperFaceOverflow, parent) {}

PrecisionRingTarget::PrecisionRingTarget(QWidget* parent)
    : PaintedTargetView(std::make_shared<PrecisionRingTargetPainter>(), naturalBoxSize(TargetKind::precisionRings),
                        paperFaceOverflow, parent) {}

Ts2Target::Ts2Target(QWidget* parent)
    : PaintedTargetView(std::make_shared<Ts2TargetPainter>(), naturalBoxSize(TargetKind::ts2), paperFaceOverflow, parent) {}

SteelPlateTarget::SteelPlateTarget(QWidget* parent)
    : PaintedTargetView(std::make_shared<SteelPlateTargetPainter>(), naturalBoxSize(TargetKind::steelPlate),
                        paperFaceOverflow, parent) {}

ObstacleTarget::ObstacleTarget(QWidget* parent)
    : PaintedTargetView(std::make_shared<ObstacleTargetPainter>(), naturalBoxSize(TargetKind::obstacle), castShadowOverflow,
                        parent) {}

SteelPlate::SteelPlate(double gongInches, QWidget* parent)
    : PaintedTargetView(std::make_shared<PaperTargetPainter>(PaperTargetStyle::gong, gongInches),
                        naturalBoxSize(TargetKind::steel), paperFaceOverflow, parent) {}

}  // namespace tarvona
