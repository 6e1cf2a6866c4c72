#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/channel_value.h"

namespace tarvona::host {

// Arguments as a map; anything else counts as an empty map.
ChannelValue argumentMap(const ChannelValue& arguments);

// The arguments of a channel call read as a map with text keys. Arguments that
// are absent or not a map count as an empty map; an entry of the wrong type
// counts as absent.
class CallArguments {
public:
    explicit CallArguments(const ChannelValue& arguments) : _arguments(arguments) {}

    // A whole number: an integer, or a real without fractional part that fits
    // 64 bits. A real that is not finite, has a fraction or is out of range is
    // absent; it is never converted (engine/core/finite_number.h, the reader the
    // application shares).
    std::optional<std::int64_t> integer(std::string_view key) const;
    // An integer or a real (NaN and infinities included).
    std::optional<double> real(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    const std::string* text(std::string_view key) const;
    const ChannelValue::Bytes* bytes(std::string_view key) const;
    // A map entry read by the same rules; absent or not a map reads as empty.
    CallArguments map(std::string_view key) const;

    // A volume applied as a 32-bit float: fallback when absent, below 0 or not a
    // number gives 0, above 1 gives 1.
    float volume(std::string_view key, float fallback) const;

private:
    const ChannelValue* find(std::string_view key) const;

    const ChannelValue& _arguments;
};

}  // namespace tarvona::host
