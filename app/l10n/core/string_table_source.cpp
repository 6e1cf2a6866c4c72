/*
 * Turns the string table into C++ source made of macro calls, one per entry, with texts escaped as
 * string literals. Member names are written as bare identifiers, so the rows must have been given
 * theirs before the table comes here.
 */
#include "app/l10n/core/string_table_source.h"

#include <cstdio>

namespace tarvona::l10n {

// Escapes quotes, backslashes and control characters; bytes from 0x80 up pass through, so UTF-8
// letters stay readable in the result. A tab, for example, becomes \011.
std::string cppLiteral(const std::string& text) {
    std::string literal = "\"";
    for (const char c : text) {
        // Plain char may be signed: without the cast a byte of a Polish letter could be negative
        // and be taken for a control character below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (c == '\n') {
            literal += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            // Three octal digits: an octal escape never runs into the next character.
            char escape[5];
            // The buffer fits exactly: a backslash, three octal digits and the terminating zero.
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            literal += escape;
        } else {
            literal += c;
        }
    }
    return literal + "\"";
}

std::string stringTableSource(const StringTable& table) {
    std::string source =
        "// Made by tvs-l10n-generate from app/l10n/string_table.json at build time: edit the JSON\n"
        "// file, not this one. Each row is one member of AppLocalizations in key order:\n"
        "// TARVONA_L10N_ROW(member, Polish key, English value); the guide and scene hints follow as\n"
        "// TARVONA_L10N_NAMED(member, Polish value, English value).\n";
    const auto line = [&](const char* macro, const StringTableEntry& entry) {
        source += macro;
        source += '(' + entry.member + ", " + cppLiteral(entry.pl) + ", " + cppLiteral(shownEnglish(entry)) + ")\n";
    };
    for (const auto& row : table.rows) line("TARVONA_L10N_ROW", row);
    for (const auto& named : table.named) line("TARVONA_L10N_NAMED", named);
    return source;
}

}  // namespace tarvona::l10n
