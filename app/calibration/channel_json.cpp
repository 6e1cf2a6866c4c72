/*
 * Converts values between the channel's type and JSON by walking them recursively, one call for
 * each list item or map entry. Numbers need the most care, since JSON distinguishes unsigned,
 * signed and real numbers while a channel value has one 64-bit signed integer type and a real.
 */
#include "app/calibration/channel_json.h"

#include <limits>

namespace tarvona {

Json channelValueToJson(const ChannelValue& value) {
    switch (value.type()) {
    case ChannelValue::Type::null:
        return nullptr;
    case ChannelValue::Type::boolean:
        return *value.asBool();
    case ChannelValue::Type::integer:
        return *value.asInt();
    case ChannelValue::Type::real:
        return *value.asNumber();
    case ChannelValue::Type::text:
        return *value.asText();
    case ChannelValue::Type::bytes:
        // Becomes an array of numbers, so jsonToChannelValue() turns it into a list and not back
        // into bytes.
        return Json(*value.asBytes());
    case ChannelValue::Type::list: {
        Json list = Json::array();
        for (const ChannelValue& item : *value.asList()) list.push_back(channelValueToJson(item));
        return list;
    }
    case ChannelValue::Type::map: {
        Json object = Json::object();
        for (const auto& [key, item] : *value.asMap()) object[key] = channelValueToJson(item);
        return object;
    }
    }
    return nullptr;
}

ChannelValue jsonToChannelValue(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    // Has to precede the is_number_integer() test, which is true for unsigned numbers too.
    if (json.is_number_unsigned()) {
        const auto whole = json.get<std::uint64_t>();
        // Up to 9223372036854775807 the number stays whole. A larger one, such as
        // 18446744073709551615, becomes a real and may lose its last digits.
        if (whole <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(whole);
        }
        return json.get<double>();
    }
    if (json.is_number_integer()) return json.get<std::int64_t>();
    if (json.is_number_float()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_array()) {
        ChannelValue::List list;
        for (const Json& item : json) list.push_back(jsonToChannelValue(item));
        return list;
    }
    if (json.is_object()) {
        ChannelValue::Map map;
        for (const auto& [key, item] : json.items()) map.emplace_back(key, jsonToChannelValue(item));
        return map;
    }
    // Reached for JSON null, which gives a default-constructed value.
    return {};
}

}  // namespace tarvona
