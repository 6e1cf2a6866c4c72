#pragma once

#include <QString>
#include <functional>

#include <QWidget>

namespace tarvona {

class MenuCardInfoRow;
class StepperPreviewField;

// The projected picture's size for a screen diagonal in inches: its width and
// height in whole centimetres of a 16:9 picture, "221 x 125 cm" for 100 inches.
QString projectionPictureSize(double diagonalInches);

// "Projekcja i skala" of the settings section: the screen diagonal and the
// shooter's distance, each between a minus and a plus, the picture size the
// diagonal gives, a note on what the two numbers change and the laser colour.
// It shows the values it was built from; a press calls the change it was given
// (the diagonal by one step, the distance by half a metre). Main thread only.
class ProjectionGeometryCard : public QWidget {
    Q_OBJECT
public:
    ProjectionGeometryCard(double screenDiagonalInches, double shooterDistanceMeters,
                           std::function<void(int steps)> onChangeDiagonal,
                           std::function<void(double meters)> onChangeDistance, QWidget* parent = nullptr);

    StepperPreviewField* diagonal() const { return _diagonal; }
    StepperPreviewField* distance() const { return _distance; }
    MenuCardInfoRow* pictureSize() const { return _pictureSize; }
    MenuCardInfoRow* laser() const { return _laser; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StepperPreviewField* _diagonal;
    StepperPreviewField* _distance;
    MenuCardInfoRow* _pictureSize;
    MenuCardInfoRow* _laser;
};

}  // namespace tarvona
