/*
 * Reads the string table from JSON into two lists of entries. parseStringTable checks the outer
 * object and hands each list to readEntries, which stops at the first entry it cannot accept. Both
 * lists must be present, though they may be empty, and a failure yields no table at all, never the
 * part read so far.
 */
#include "app/l10n/core/string_table.h"

#include "engine/core/json.h"

namespace tarvona::l10n {

namespace {

bool readEntries(const Json& document, const char* listName, std::vector<StringTableEntry>& entries,
                 std::string& error) {
    const auto list = document.find(listName);
    if (list == document.end() || !list->is_array()) {
        error = std::string("\"") + listName + "\" is not a list";
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        // An optional text may be absent, but a present one of another type, null included, is
        // refused. An entry that is no object passes "member" as absent and is then reported for
        // its "pl". Positions in the message count from 1.
        const auto text = [&](const char* key, bool required, std::string& out) {
            const auto value = item.is_object() ? item.find(key) : item.end();
            if (value == item.end() && !required) return true;
            if (value == item.end() || !value->is_string()) {
                error = std::string(listName) + " entry " + std::to_string(i + 1) + ": \"" + key + "\" is not a text";
                return false;
            }
            out = value->get<std::string>();
            return true;
        };
        StringTableEntry entry;
        if (!text("member", false, entry.member) || !text("pl", true, entry.pl) || !text("en", false, entry.en))
            return false;
        entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

std::optional<StringTable> parseStringTable(std::string_view json, std::string& error) {
    const auto document = parseJson(json);
    if (!document || !document->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    StringTable table;
    if (!readEntries(*document, "rows", table.rows, error) || !readEntries(*document, "named", table.named, error))
        return std::nullopt;
    return table;
}

// The result refers into the entry, so the entry must outlive it.
const std::string& shownEnglish(const StringTableEntry& entry) { return entry.en.empty() ? entry.pl : entry.en; }

}  // namespace tarvona::l10n
