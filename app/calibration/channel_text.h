#pragma once

#include <QString>

#include "engine/channel_value.h"

namespace tarvona {

// A channel value written as the host's status lines quote it: "null" for an
// absent or null value, whole numbers plainly, reals always with a fraction
// ("7.0"), texts unchanged, lists as "[a, b]" and maps as "{key: value}".
QString channelText(const ChannelValue* value);

// The value under key of map as channelText writes it.
QString channelText(const ChannelValue& map, const char* key);

}  // namespace tarvona
