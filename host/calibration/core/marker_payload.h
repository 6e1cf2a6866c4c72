#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvona::host {

// The text that marker id of a board carries: the tag, a colon and the id.
std::string markerPayload(std::string_view tag, int id);

// The marker id that a read payload names on the board with this tag and
// count: the text after "tag:" as a base-10 integer with an optional sign,
// 0 <= id < count. Anything else, an id too large for any integer included,
// gives nothing.
std::optional<int> parseMarkerId(std::string_view payload, std::string_view tag, int count);

}  // namespace tarvona::host
