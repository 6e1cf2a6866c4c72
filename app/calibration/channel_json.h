#pragma once

#include "engine/channel_value.h"
#include "engine/core/json.h"

namespace tarvona {

// Channel values to JSON and back, keeping key order and telling whole numbers
// from reals. Byte buffers become lists of byte values.
Json channelValueToJson(const ChannelValue& value);
ChannelValue jsonToChannelValue(const Json& json);

}  // namespace tarvona
