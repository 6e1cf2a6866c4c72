#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tarvona {

// JSON that keeps key order and tells 5 from 5.0.
using Json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused as malformed: copying
// or writing such a value would recurse past the stack.
inline constexpr int maxJsonDepth = 128;

// Parses text; nothing when it is not valid JSON or nests deeper than maxDepth
// (a reader of outside input may ask for less than maxJsonDepth, never more).
std::optional<Json> parseJson(std::string_view text, int maxDepth = maxJsonDepth);

// Two-space indentation, UTF-8 kept as is.
std::string prettyJson(const Json& value);
// One line, no spaces.
std::string compactJson(const Json& value);

}  // namespace tarvona
