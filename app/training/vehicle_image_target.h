#pragma once

#include <QImage>
#include <string>

#include "app/training/target_box_view.h"

namespace tarvona {

// A target shown as one of the application's pictures (people, vehicles),
// fitted whole into its box and centred. A picture that cannot be loaded leaves
// the box empty.
class VehicleImageTarget : public TargetBoxView {
    Q_OBJECT
public:
    VehicleImageTarget(const std::string& assetSource, double width, double height, QWidget* parent = nullptr);

    bool showsPicture() const { return !_picture.isNull(); }

protected:
    void paintBox(QPainter& canvas) const override;

private:
    QImage _picture;
};

// A boar picture in its 420 x 238 box.
class BoarTarget : public VehicleImageTarget {
    Q_OBJECT
public:
    explicit BoarTarget(const std::string& assetSource, QWidget* parent = nullptr);
};

}  // namespace tarvona
