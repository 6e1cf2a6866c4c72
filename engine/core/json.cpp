/*
 * Converts between text and JSON values, reporting text that does not parse as an empty optional
 * instead of an exception, once a scan of the raw characters has bounded the nesting.
 */
#include "engine/core/json.h"

#include <algorithm>

namespace tarvona {

namespace {

// The deepest nesting of arrays and objects outside strings.
bool nestsTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                // The character after a backslash is skipped, so the quote in "a\"[" does not end
                // the string and the bracket is not counted.
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[1]]" passes and "[[[" is refused at its third bracket, before
            // any value is built.
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, int maxDepth) {
    if (nestsTooDeep(text, std::min(maxDepth, maxJsonDepth))) return std::nullopt;
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

// Without the replace handler, dump would throw on a string that holds invalid UTF-8.
std::string prettyJson(const Json& value) { return value.dump(2, ' ', false, Json::error_handler_t::replace); }

std::string compactJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace tarvona
