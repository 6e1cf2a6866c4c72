/*
 * Turns what is typed in a settings field into numbers and a number back into field text. Each
 * reader first trims blanks and drops one leading plus, then lets from_chars parse; a result
 * counts only when parsing reached the end of the text, so trailing characters reject the whole
 * field. The list reader cuts its text into pieces and passes each one to the integer reader.
 */
#include "app/training/core/settings_field_text.h"

#include <algorithm>
#include <charconv>

#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The text without a leading "+", which from_chars does not take; a "+" before a
// "-" stays and fails there.
std::string_view withoutPlus(std::string_view text) {
    // The size test keeps a lone "+" in place, where it fails as a number, and lets text[1] be
    // read. Only one plus goes, so "++5" becomes "+5" and is refused.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

bool isNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
}

}  // namespace

std::optional<double> decimalFieldValue(std::string_view text) {
    // A copy is needed here because the commas are replaced in place. "1,5" becomes 1.5, while
    // "1,2.3" becomes "1.2.3", where parsing stops at the second point and the text is refused.
    std::string number(withoutPlus(trimmed(text)));
    std::replace(number.begin(), number.end(), ',', '.');
    // Only digits, signs, a point and an exponent: no "inf", "nan" or hexadecimal.
    if (number.empty() || !std::all_of(number.begin(), number.end(), isNumberCharacter)) return std::nullopt;
    double value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<std::int64_t> integerFieldValue(std::string_view text) {
    const std::string_view number = withoutPlus(trimmed(text));
    if (number.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<std::vector<std::int64_t>> integerListFieldValue(std::string_view text) {
    std::vector<std::int64_t> values;
    // The comma separates pieces here and is no decimal mark: "1,5" gives 1 and 5.
    const auto isSeparator = [](char c) { return c == ',' || c == ';' || isBlank(c); };
    std::size_t start = 0;
    while (start < text.size()) {
        if (isSeparator(text[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && !isSeparator(text[end])) ++end;
        const auto value = integerFieldValue(text.substr(start, end - start));
        if (!value) return std::nullopt;
        values.push_back(*value);
        start = end;
    }
    // Empty text, or separators alone, gives an empty list rather than nothing.
    return values;
}

std::string fieldDecimalText(double value, bool english) {
    std::string text = shortestDecimalText(value);
    if (!english) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace tarvona
