#pragma once

#include <QImage>

#include "app/training/target_box_view.h"

namespace tarvona {

// The TS-9 target: its picture stretched over the box, tinted to the warm white
// of printed paper, with a soft drop shadow; the painted TS-9 figure when the
// picture cannot be loaded.
class Ts9FrancuzTarget : public TargetBoxView {
    Q_OBJECT
public:
    static constexpr const char* pictureSource = "assets/images/targets/ts9-francuz.png";

    explicit Ts9FrancuzTarget(QWidget* parent = nullptr);

    bool showsPicture() const { return !_picture.isNull(); }

protected:
    void paintBox(QPainter& canvas) const override;

private:
    QImage _picture;
};

}  // namespace tarvona
