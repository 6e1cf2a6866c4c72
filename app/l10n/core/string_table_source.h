#pragma once

#include <string>

#include "app/l10n/core/string_table.h"

namespace tarvona::l10n {

// The C++ form of the table that app/l10n compiles, string_table_rows.inc, which the
// build makes from string_table.json: one TARVONA_L10N_ROW(member, key, English) line
// per row in table order (the members given by nameRowMembers), then one
// TARVONA_L10N_NAMED(member, Polish, English) line per named member. A row without
// English carries its Polish text in both columns.
std::string stringTableSource(const StringTable& table);

// text as a C++ narrow string literal of UTF-8 text, quotes included.
std::string cppLiteral(const std::string& text);

}  // namespace tarvona::l10n
