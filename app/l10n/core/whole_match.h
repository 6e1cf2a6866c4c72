#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace tarvona::l10n {

// Looks a Polish text up in the string table of the language in force: the
// row's text, or the text unchanged when it is no key.
using LiteralLookup = std::function<std::wstring(const std::wstring&)>;

// Texts longer than this are never matched: libstdc++'s matcher recurses for
// every character and overflows the stack on texts of a few thousand characters.
inline constexpr std::size_t longestMatchedText = 1000;

// A translator pattern: ECMAScript, case-sensitive; "$" matches only at the very
// end, "." any character but a line break, "\d" the digits 0 to 9 only.
std::wregex translatorPattern(const wchar_t* pattern);

// The captures when pattern matches the whole text; nothing otherwise, and for a
// text longer than longestMatchedText. text must outlive the result.
std::optional<std::wsmatch> matchWhole(const std::wregex& pattern, const std::wstring& text);

// One rule whose English is a fixed format: "$1", "$2" … stand for the captures.
struct FormatRule {
    std::wregex pattern;
    const wchar_t* english;
};

// The English of the first rule that matches the whole text, if any.
std::optional<std::wstring> applyFirstFormatRule(const std::vector<FormatRule>& rules, const std::wstring& text);

}  // namespace tarvona::l10n
