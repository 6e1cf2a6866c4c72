#pragma once

#include "app/calibration/core/screen_mapping.h"

namespace tarvona {

// One measured marker: where the camera saw it and where it was drawn.
struct CalibrationPair {
    NormalisedPoint camera;
    NormalisedPoint screen;
};

}  // namespace tarvona
