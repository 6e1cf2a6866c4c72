#pragma once

#include <map>
#include <string>

#include "app/l10n/core/string_table.h"

namespace tarvona::l10n {

// The rows that code reads by member name, outside the lookup by key: key → member.
const std::map<std::string, std::string>& rowMembersReadByName();

// Gives every row its member of AppLocalizations: the rows read by name get
// their own member, every other row "literal" and its number in table order
// (1, 2, …; at least three digits), passing over the numbers that the rows read
// by name hold. The table is in key order, so the names follow from the keys alone.
void nameRowMembers(StringTable& table);

}  // namespace tarvona::l10n
