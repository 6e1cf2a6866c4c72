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

namespace tarvona {

// A channel value as JSON of type J (ordered or sorted). Byte buffers become the
// text "<N bytes>"; non-finite numbers become null.
template <typename J>
J jsonFromChannelValue(const ChannelValue& value) {
    switch (value.type()) {
    case ChannelValue::Type::null: return J();
    case ChannelValue::Type::boolean: return J(*value.asBool());
    case ChannelValue::Type::integer: return J(*value.asInt());
    case ChannelValue::Type::real: return J(*value.asNumber());
    case ChannelValue::Type::text: return J(*value.asText());
    case ChannelValue::Type::bytes: return J("<" + std::to_string(value.asBytes()->size()) + " bytes>");
    case ChannelValue::Type::list: {
        J out = J::array();
        for (const auto& item : *value.asList()) out.push_back(jsonFromChannelValue<J>(item));
        return out;
    }
    case ChannelValue::Type::map: {
        J out = J::object();
        for (const auto& [key, item] : *value.asMap()) out[key] = jsonFromChannelValue<J>(item);
        return out;
    }
    }
    return J();
}

}  // namespace tarvona
