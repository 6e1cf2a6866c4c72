#pragma once

#include <QWidget>

#include "app/calibration/core/laser_detection_settings.h"

namespace tarvona {

class ElidedLabel;

// The colour of the last laser spot on one line: its RGB label at the left and
// its HSV label at the right, each cut with an ellipsis. Main thread only.
class LaserSampleReadout : public QWidget {
    Q_OBJECT
public:
    explicit LaserSampleReadout(QWidget* parent = nullptr);

    void setSample(const LaserColorSample& sample);
    ElidedLabel* rgb() const { return _rgb; }
    ElidedLabel* hsv() const { return _hsv; }

private:
    ElidedLabel* _rgb;
    ElidedLabel* _hsv;
};

}  // namespace tarvona
