#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/message_codec.h"

namespace tarvona::host {

// The QR code of payload at error-correction level M, version 2 or larger, as
// a PNG file: one pixel per module, black on white, without a quiet zone (the
// board draws the white margin around it). Nothing when encoding fails.
std::optional<std::vector<std::uint8_t>> makeMarkerPng(std::string_view payload);

// The PNG markers "tag:0" .. "tag:<count-1>" of one board. Generation stops at
// the first marker that fails, so the list may be shorter than count.
std::vector<std::vector<std::uint8_t>> makeCalibrationMarkers(std::string_view tag, int count);

// The answer to "calibrationMarkers": the list of PNG buffers, or the error
// "argument" when "tag" is not text or "count" is not an integer 1..16.
// Main thread.
MethodResponse calibrationMarkersResponse(const ChannelValue& arguments);

}  // namespace tarvona::host
