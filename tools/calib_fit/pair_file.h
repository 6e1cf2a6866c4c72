#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/calibration/core/calibration_pair.h"

namespace tarvona {

// The pairs of a pair file's text, a JSON list of {"camera": [x, y], "screen":
// [u, v]} in normalised points; nothing, with the reason in error, when an entry
// or the text is not of that form.
std::optional<std::vector<CalibrationPair>> decodePairFile(std::string_view text, std::string& error);

}  // namespace tarvona
