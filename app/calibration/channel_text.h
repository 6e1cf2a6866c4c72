#pragma once

#include <QString>
#include <optional>

#include "engine/channel_value.h"

namespace tarvona {

// A channel value written as the host's status lines quote it: "null" for an
// absent or null value, whole numbers plainly, reals always with a fraction
// ("7.0"), texts unchanged, lists as "[a, b]" and maps as "{key: value}".
QString channelText(const ChannelValue* value);

// The value under key of map as channelText writes it.
QString channelText(const ChannelValue& map, const char* key);

// The number under key of map; a value that is absent, not a number or not
// finite counts as absent (engine/core/finite_number.h, shared with the host).
std::optional<double> finiteNumber(const ChannelValue& map, const char* key);

// The same number truncated to an int; one that does not fit counts as absent.
std::optional<int> finiteInteger(const ChannelValue& map, const char* key);

}  // namespace tarvona
