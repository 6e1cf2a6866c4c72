/*
 * Writes and reads the text of a marker, such as "ab:3" for tag "ab" and id 3. Reading also
 * accepts forms that writing does not produce, such as "ab:+3" or "ab:003".
 */
#include "host/calibration/core/marker_payload.h"

#include <charconv>
#include <cstdint>

namespace tarvona::host {

std::string markerPayload(std::string_view tag, int id) {
    std::string text(tag);
    text += ':';
    text += std::to_string(id);
    return text;
}

std::optional<int> parseMarkerId(std::string_view payload, std::string_view tag, int count) {
    // The length test comes first and makes reading the character after the tag valid.
    if (payload.size() <= tag.size() || payload.substr(0, tag.size()) != tag || payload[tag.size()] != ':') {
        return std::nullopt;
    }
    std::string_view digits = payload.substr(tag.size() + 1);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // from_chars accepts neither a sign of its own here nor anything but digits.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // An end short of the last character means trailing text, as in "3x"; overflow arrives as an
    // error.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (negative) value = -value;
    // "-0" passes as 0, while other negative numbers stop here.
    if (value < 0 || value >= count) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace tarvona::host
