/*
 * Converts whole trees between JSON and channel values by switching on the type of each node and
 * recursing into lists and maps. Both directions build a new tree and leave their input unchanged.
 * Recursion goes as deep as the input is nested, with no limit of its own.
 */
#include "engine/json_channel_value.h"

namespace tarvona {

ChannelValue channelValueFromJson(const Json& json) {
    switch (json.type()) {
    case Json::value_t::boolean: return ChannelValue{json.get<bool>()};
    case Json::value_t::number_integer: return ChannelValue{json.get<std::int64_t>()};
    // A channel value has a single integer type, signed 64-bit, so unsigned JSON numbers are
    // converted to it.
    case Json::value_t::number_unsigned: return ChannelValue{static_cast<std::int64_t>(json.get<std::uint64_t>())};
    case Json::value_t::number_float: return ChannelValue{json.get<double>()};
    case Json::value_t::string: return ChannelValue{json.get<std::string>()};
    case Json::value_t::binary: return ChannelValue{ChannelValue::Bytes(json.get_binary().begin(), json.get_binary().end())};
    case Json::value_t::array: {
        ChannelValue::List items;
        for (const auto& item : json) items.push_back(channelValueFromJson(item));
        return ChannelValue{std::move(items)};
    }
    case Json::value_t::object: {
        // Starts as an empty map rather than a null value, so that an empty JSON object stays a
        // map.
        ChannelValue map{ChannelValue::Map{}};
        for (const auto& [key, value] : json.items()) map.set(key, channelValueFromJson(value));
        return map;
    }
    // JSON null ends up here and becomes the null channel value.
    default: return ChannelValue{};
    }
}

Json channelValueToJson(const ChannelValue& value) {
    switch (value.type()) {
    case ChannelValue::Type::null: return nullptr;
    case ChannelValue::Type::boolean: return *value.asBool();
    case ChannelValue::Type::integer: return *value.asInt();
    case ChannelValue::Type::real: return *value.asNumber();
    case ChannelValue::Type::text: return *value.asText();
    // The bytes 1, 2 become the JSON list [1,2], which channelValueFromJson reads back as a list
    // of integers, not as bytes.
    case ChannelValue::Type::bytes: return Json(*value.asBytes());
    case ChannelValue::Type::list: {
        // Made an array explicitly, since a default Json is null and an empty list would otherwise
        // be lost; the object below is made the same way.
        Json items = Json::array();
        for (const ChannelValue& item : *value.asList()) items.push_back(channelValueToJson(item));
        return items;
    }
    case ChannelValue::Type::map: {
        Json object = Json::object();
        for (const auto& [key, item] : *value.asMap()) object[key] = channelValueToJson(item);
        return object;
    }
    }
    return nullptr;
}

}  // namespace tarvona
