#pragma once

#include <string>
#include <vector>

#include "app/l10n/core/string_table.h"

namespace tarvona::l10n {

struct StringTableCheck {
    // Faults of the table, each one line naming the row.
    std::vector<std::string> problems;
    // Rows and named members that still have no English value.
    std::vector<std::string> missingEnglish;

    bool passes(bool allowMissing) const { return problems.empty() && (allowMissing || missingEnglish.empty()); }
};

// The members' names: every row and named member has a distinct C++ name, the
// rows "literal" followed by at least three digits. The generated code needs these.
std::vector<std::string> memberProblems(const StringTable& table);

// Checks the table against the values given for it (see string_table_given.json):
// distinct keys, the members read by name, the given English values
// and named members; and, for every other row with English, that its line breaks
// and numbers are kept, that an all-capitals key has an all-capitals value, and that
// a key quoted in „…” inside the text appears in the value as that key's own English
// (letter case aside). No text names the original operating system.
StringTableCheck checkStringTable(const StringTable& table, const StringTable& given);

}  // namespace tarvona::l10n
