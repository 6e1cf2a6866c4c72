#pragma once

#include "host/detection/core/laser_frame_analysis.h"

namespace tarvona::host {

// After a picture control changed, frames before it compare with nothing: the
// local detector starts over, the spot tracker forgets its previous frame and
// the station's pulse gate is cleared. Detector queue.
void forgetFrameHistory(LaserDetectors& detectors);

}  // namespace tarvona::host
