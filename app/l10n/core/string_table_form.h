#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/l10n/core/string_table.h"

namespace tarvona::l10n {

// The text that string_table.json and string_table_given.json are kept in, one
// entry per line so that two changes of different texts touch different lines:
//   {
//     "rows": [
//       {"pl": "ANULUJ", "en": "CANCEL"},
//       …
//     ],
//     "named": [
//       {"member": "reactiveGuidePrefix", "pl": "…", "en": "…"},
//       …
//     ]
//   }
// The rows are sorted by key and the named members by member (byte order of
// UTF-8); "en" is left out where an entry has none. Rows carry no member: the
// generator names them (see nameRowMembers).
std::string stringTableJson(const StringTable& table);

// How the text of a table file, parsed as table, strays from that form: each
// problem is one line naming the entry or the line at fault. Empty when it keeps it.
std::vector<std::string> formProblems(std::string_view text, const StringTable& table);

}  // namespace tarvona::l10n
