#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona::l10n {

// One text of the string table: the member of AppLocalizations that returns it,
// its Polish key (or Polish value of a named member) and its English value
// (empty while it has none).
struct StringTableEntry {
    std::string member;
    std::string pl;
    std::string en;
};

// The string table as stored in app/l10n/string_table.json:
// {"rows": [{"pl", "en"}, …], "named": [{"member", "pl", "en"}, …]}, in the form
// of string_table_form.h; the rows' members are given by nameRowMembers. The same
// form, with "en" left out where unknown, holds the values given for the table.
struct StringTable {
    std::vector<StringTableEntry> rows;
    std::vector<StringTableEntry> named;
};

// Nothing, with a description in error, when the text is not of that form.
std::optional<StringTable> parseStringTable(std::string_view json, std::string& error);

// The English value shown for an entry: its English, or its Polish text while it has none.
const std::string& shownEnglish(const StringTableEntry& entry);

}  // namespace tarvona::l10n
