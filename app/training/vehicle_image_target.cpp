/*
 * Fits a picture whole into a box whose natural size comes from the constructor; BoarTarget only
 * fixes that size.
 */
#include "app/training/vehicle_image_target.h"

#include <QPainter>

#include "app/training/target_picture.h"

namespace tarvona {

VehicleImageTarget::VehicleImageTarget(const std::string& assetSource, double width, double height, QWidget* parent)
    : TargetBoxView({width, height}, {}, parent), _picture(assetPicture(assetSource)) {}

void VehicleImageTarget::paintBox(QPainter& canvas) const {
    // Both calls also run for a null picture, whose size is 0 x 0.
    drawPictureSmooth(canvas, _picture, fittedPictureRect(_picture.size(), QRectF(QPointF(0, 0), naturalSize())));
}

BoarTarget::BoarTarget(const std::string& assetSource, QWidget* parent)
    : VehicleImageTarget(assetSource, 420, 238, parent) {}

}  // namespace tarvona
