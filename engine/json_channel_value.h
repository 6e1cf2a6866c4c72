#pragma once

#include <cstdint>
#include <string>

#include "engine/channel_value.h"
#include "engine/core/json.h"

namespace tarvona {

// JSON (ordered or sorted nlohmann JSON) to a channel value: integers stay
// integers, reals stay reals, object keys keep the JSON's order.
template <typename J>
ChannelValue channelValueFromJson(const J& json) {
    switch (json.type()) {
    case J::value_t::boolean: return ChannelValue{json.template get<bool>()};
    case J::value_t::number_integer: return ChannelValue{json.template get<std::int64_t>()};
    case J::value_t::number_unsigned:
        return ChannelValue{static_cast<std::int64_t>(json.template get<std::uint64_t>())};
    case J::value_t::number_float: return ChannelValue{json.template get<double>()};
    case J::value_t::string: return ChannelValue{json.template get<std::string>()};
    case J::value_t::binary:
        return ChannelValue{ChannelValue::Bytes(json.get_binary().begin(), json.get_binary().end())};
    case J::value_t::array: {
        ChannelValue::List items;
        for (const auto& item : json) items.push_back(channelValueFromJson(item));
        return ChannelValue{std::move(items)};
    }
    case J::value_t::object: {
        ChannelValue map{ChannelValue::Map{}};
        for (const auto& [key, value] : json.items()) map.set(key, channelValueFromJson(value));
        return map;
    }
    default: return ChannelValue{};
    }
}

// A channel value to JSON of type J, the same way back; byte buffers become
// lists of byte values.
template <typename J = Json>
J channelValueToJson(const ChannelValue& value) {
    switch (value.type()) {
    case ChannelValue::Type::null: return J();
    case ChannelValue::Type::boolean: return J(*value.asBool());
    case ChannelValue::Type::integer: return J(*value.asInt());
    case ChannelValue::Type::real: return J(*value.asNumber());
    case ChannelValue::Type::text: return J(*value.asText());
    case ChannelValue::Type::bytes: return J(*value.asBytes());
    case ChannelValue::Type::list: {
        J items = J::array();
        for (const ChannelValue& item : *value.asList()) items.push_back(channelValueToJson<J>(item));
        return items;
    }
    case ChannelValue::Type::map: {
        J object = J::object();
        for (const auto& [key, item] : *value.asMap()) object[key] = channelValueToJson<J>(item);
        return object;
    }
    }
    return J();
}

}  // namespace tarvona
