#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/channel_value.h"

namespace tarvona {

using ByteBuffer = std::vector<std::uint8_t>;

// The standard binary message codec: one type byte per value, little-endian
// numbers, doubles aligned to 8 bytes from the start of the buffer, sizes in
// one byte below 254, else 254 + uint16 or 255 + uint32.
namespace message_codec {

ByteBuffer encode(const ChannelValue& value);

// Decodes exactly one value that fills the whole buffer. Malformed input,
// trailing bytes and nesting deeper than 128 levels give an error text.
struct DecodeResult {
    std::optional<ChannelValue> value;
    std::string error;
};
DecodeResult decode(const ByteBuffer& bytes);

}  // namespace message_codec

// One method call: a method name and its arguments (null when absent).
struct MethodCall {
    std::string method;
    ChannelValue arguments;
};

// An error reply: a text code, an optional message and optional details.
struct MethodError {
    std::string code;
    std::string message;
    ChannelValue details;
    bool operator==(const MethodError&) const = default;
};

// The four answers a caller can tell apart.
struct NotImplemented {
    bool operator==(const NotImplemented&) const = default;
};
struct Unavailable {
    bool operator==(const Unavailable&) const = default;
};
using MethodResponse = std::variant<ChannelValue, MethodError, NotImplemented, Unavailable>;

// Envelopes of the method codec on top of the message codec.
namespace method_codec {

ByteBuffer encodeCall(const MethodCall& call);
std::optional<MethodCall> decodeCall(const ByteBuffer& bytes, std::string* error = nullptr);

ByteBuffer encodeSuccess(const ChannelValue& value);
ByteBuffer encodeError(const MethodError& error);
// A reply envelope; an empty buffer means the handler did not implement the method.
MethodResponse decodeReply(const ByteBuffer& bytes);

}  // namespace method_codec

}  // namespace tarvona
