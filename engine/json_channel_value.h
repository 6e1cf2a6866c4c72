#pragma once

#include "engine/channel_value.h"
#include "engine/core/json.h"

namespace tarvona {

// JSON to a channel value: integers stay integers, reals stay reals, object keys
// keep their order.
ChannelValue channelValueFromJson(const Json& json);

// A channel value to JSON, the same way back; byte buffers become lists of byte values.
Json channelValueToJson(const ChannelValue& value);

}  // namespace tarvona
