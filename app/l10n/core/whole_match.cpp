/*
 * Compiles translator patterns and matches them against whole texts, trying format rules in list
 * order, so a specific rule has to stand before a more general one that also matches.
 */
#include "app/l10n/core/whole_match.h"

#include <locale>

namespace tarvona::l10n {

std::wregex translatorPattern(const wchar_t* pattern) {
    std::wregex compiled;
    // The locale must be set before the pattern is assigned: it governs how the pattern is
    // compiled, and imbue on a compiled regex discards its pattern.
    compiled.imbue(std::locale::classic());
    compiled.assign(pattern, std::regex_constants::ECMAScript);
    return compiled;
}

std::optional<std::wsmatch> matchWhole(const std::wregex& pattern, const std::wstring& text) {
    if (text.size() > longestMatchedText) return std::nullopt;
    std::wsmatch match;
    if (!std::regex_match(text, match, pattern)) return std::nullopt;
    return match;
}

std::optional<std::wstring> applyFirstFormatRule(const std::vector<FormatRule>& rules, const std::wstring& text) {
    for (const FormatRule& rule : rules) {
        if (const auto match = matchWhole(rule.pattern, text)) return match->format(rule.english);
    }
    return std::nullopt;
}

}  // namespace tarvona::l10n
