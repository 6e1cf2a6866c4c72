#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tarvona {

// JSON that keeps key order and tells 5 from 5.0.
using Json = nlohmann::ordered_json;

// Parses text; nothing when it is not valid JSON.
std::optional<Json> parseJson(std::string_view text);

// Two-space indentation, UTF-8 kept as is.
std::string prettyJson(const Json& value);
// One line, no spaces.
std::string compactJson(const Json& value);

}  // namespace tarvona
