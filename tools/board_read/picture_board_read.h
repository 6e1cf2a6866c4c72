#pragma once

#include "engine/channel_value.h"
#include "host/detection/core/bgra_frame.h"

namespace tarvona::host {

// The reply that a "detectCalibrationBoard" call with these arguments ("tag",
// "count") gets from a host whose camera shows this picture steadily at 30
// frames per second, on a clock that moves only with the frames: the board's
// markers, or the failure the call ends with (its 15 s time-out at the latest).
ChannelValue readBoardInPicture(const BgraFrame& picture, const ChannelValue& arguments);

}  // namespace tarvona::host
