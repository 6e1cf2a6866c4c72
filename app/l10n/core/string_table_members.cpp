/*
 * Gives table rows their C++ member names by counting through the table, while a few keys keep
 * fixed names that code refers to. Because the numbers come from position, adding or removing a
 * row shifts the names of the counted rows after it.
 */
#include "app/l10n/core/string_table_members.h"

#include <cstdio>
#include <set>

namespace tarvona::l10n {

namespace {

// Pads to three digits and lets longer numbers grow: 7 gives literal007, 1208 gives literal1208.
std::string numberedMember(int number) {
    char name[24];
    std::snprintf(name, sizeof name, "literal%03d", number);
    return name;
}

}  // namespace

const std::map<std::string, std::string>& rowMembersReadByName() {
    static const std::map<std::string, std::string> members = {
        {"Wyższy priorytet", "literal665"}, {"Niższy priorytet", "literal666"}, {"Brak trafienia", "literal1208"}};
    return members;
}

void nameRowMembers(StringTable& table) {
    // Fixed names are set aside even when their keys are absent from the table.
    std::set<std::string> held;
    for (const auto& [key, member] : rowMembersReadByName()) held.insert(member);
    int number = 0;
    for (auto& row : table.rows) {
        const auto readByName = rowMembersReadByName().find(row.pl);
        if (readByName != rowMembersReadByName().end()) {
            row.member = readByName->second;
            continue;
        }
        // The counter moves on past held names: after literal664 the next counted row gets
        // literal667, since 665 and 666 are held. Rows with fixed names do not advance it.
        do {
            row.member = numberedMember(++number);
        } while (held.count(row.member));
    }
}

}  // namespace tarvona::l10n
