/*
 * Hands the box's drawing to a painter that the view holds by shared pointer.
 */
#include "app/training/painted_target_view.h"

namespace tarvona {

PaintedTargetView::PaintedTargetView(std::shared_ptr<const TargetPainter> painter, QSizeF naturalSize,
                                     QMarginsF overflow, QWidget* parent)
    : TargetBoxView(naturalSize, overflow, parent), _painter(std::move(painter)) {}

// The painter gets the natural size, not the widget's current one.
void PaintedTargetView::paintBox(QPainter& canvas) const { _painter->paint(canvas, naturalSize()); }

// The diameter goes to the painter alone; the box size comes from the target kind.
SteelPlate::SteelPlate(double gongInches, QWidget* parent)
    : PaintedTargetView(std::make_shared<PaperTargetPainter>(PaperTargetStyle::gong, gongInches),
                        naturalBoxSize(TargetKind::steel), paperFaceOverflow, parent) {}

}  // namespace tarvona
