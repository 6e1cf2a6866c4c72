/*
 * Reads typed values out of the arguments of a channel call. The typed readers look an entry up
 * with find and then ask it for one kind of value, so a missing key and an entry of the wrong kind
 * give the same empty result. A reader keeps only a reference to its arguments, which must outlive
 * it.
 */
#include "host/call_arguments.h"

#include "engine/core/finite_number.h"

namespace tarvona::host {

ChannelValue argumentMap(const ChannelValue& arguments) {
    return arguments.isMap() ? arguments : ChannelValue(ChannelValue::Map{});
}

const ChannelValue* CallArguments::find(std::string_view key) const { return _arguments.find(key); }

std::optional<std::int64_t> CallArguments::integer(std::string_view key) const {
    const ChannelValue* value = find(key);
    if (!value) return std::nullopt;
    // Tried before the real: a double holds every whole number only up to 2^53, so a larger one
    // could be rounded.
    if (auto whole = value->asInt()) return whole;
    return finiteWholeNumber<std::int64_t>(value->asNumber());
}

std::optional<double> CallArguments::real(std::string_view key) const {
    const ChannelValue* value = find(key);
    return value ? value->asNumber() : std::nullopt;
}

std::optional<bool> CallArguments::boolean(std::string_view key) const {
    const ChannelValue* value = find(key);
    return value ? value->asBool() : std::nullopt;
}

const std::string* CallArguments::text(std::string_view key) const {
    const ChannelValue* value = find(key);
    return value ? value->asText() : nullptr;
}

const ChannelValue::Bytes* CallArguments::bytes(std::string_view key) const {
    const ChannelValue* value = find(key);
    return value ? value->asBytes() : nullptr;
}

CallArguments CallArguments::map(std::string_view key) const {
    // Static because the returned reader refers to it after this call ends.
    static const ChannelValue empty{ChannelValue::Map{}};
    const ChannelValue* value = find(key);
    return CallArguments(value ? *value : empty);
}

float CallArguments::volume(std::string_view key, float fallback) const {
    const auto value = real(key);
    if (!value) return fallback;
    // Negated because NaN fails every comparison.
    if (!(*value >= 0.0)) return 0.0f;  // below 0 or not a number
    return *value > 1.0 ? 1.0f : static_cast<float>(*value);
}

}  // namespace tarvona::host
