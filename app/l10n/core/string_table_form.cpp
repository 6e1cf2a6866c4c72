/*
 * Renders a string table as its one canonical JSON text and reports where a given text strays from
 * it. The check has no rules of its own for layout: it renders the parsed table again with the
 * same writer and compares the two texts byte for byte. Order and duplicates are checked before
 * that, because the writer keeps the order it is given and would reproduce a misplaced entry
 * exactly as it stood.
 */
#include "app/l10n/core/string_table_form.h"

#include "app/l10n/core/string_table_source.h"
#include "engine/core/json.h"

namespace tarvona::l10n {

namespace {

// Member, key and English go through compactJson, so quotes and line breaks inside a text cannot
// split the entry over two lines. An empty English value leaves out "en" altogether, and that is
// how an untranslated entry looks in the file.
std::string entryLine(const StringTableEntry& entry, bool withMember) {
    std::string line = "    {";
    if (withMember) line += "\"member\": " + compactJson(entry.member) + ", ";
    line += "\"pl\": " + compactJson(entry.pl);
    if (!entry.en.empty()) line += ", \"en\": " + compactJson(entry.en);
    return line + "}";
}

void addList(std::string& json, const char* listName, const std::vector<StringTableEntry>& entries, bool withMember) {
    json += std::string("  \"") + listName + "\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) json += (i == 0 ? "\n" : ",\n") + entryLine(entries[i], withMember);
    // An empty list closes on its opening line, as in "rows": [], while a filled one puts the
    // bracket on a line of its own.
    json += entries.empty() ? "]" : "\n  ]";
}

// Compares neighbours only, by the field that sortKey points to; std::string compares bytes as
// unsigned, which gives the byte order of UTF-8. For A, C, B it reports that B belongs before C.
// Equal keys count as occurring twice only when adjacent: in A, B, A the second A is reported as
// out of order.
void addOrderProblems(std::vector<std::string>& problems, const std::vector<StringTableEntry>& entries,
                      const char* what, std::string StringTableEntry::*sortKey) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const std::string& before = entries[i - 1].*sortKey;
        const std::string& entry = entries[i].*sortKey;
        if (entry == before)
            problems.push_back(std::string(what) + " " + cppLiteral(entry) + " occurs twice");
        else if (entry < before)
            problems.push_back(std::string(what) + " " + cppLiteral(entry) + " is out of order: it belongs before " +
                               cppLiteral(before));
    }
}

// The views point into text, which must outlive them. A final line break adds no empty line, so
// "a\nb" and "a\nb\n" both give two lines; formProblems relies on this to tell a missing last
// break from a wrong line.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

}  // namespace

std::string stringTableJson(const StringTable& table) {
    std::string json = "{\n";
    addList(json, "rows", table.rows, false);
    json += ",\n";
    addList(json, "named", table.named, true);
    return json + "\n}\n";
}

std::vector<std::string> formProblems(std::string_view text, const StringTable& table) {
    std::vector<std::string> problems;
    addOrderProblems(problems, table.rows, "the row", &StringTableEntry::pl);
    addOrderProblems(problems, table.named, "the named member", &StringTableEntry::member);
    // With entries out of order the comparison below would find nothing wrong with them, so these
    // faults are returned alone.
    if (!problems.empty()) return problems;

    const std::string expected = stringTableJson(table);
    if (text == expected) return problems;
    const auto lines = linesOf(text);
    const auto expectedLines = linesOf(expected);
    std::size_t line = 0;
    while (line < lines.size() && line < expectedLines.size() && lines[line] == expectedLines[line]) ++line;
    const std::string where = "line " + std::to_string(line + 1);
    // Also covers a text that stops too early: the first expected line it lacks is the one quoted.
    // If all lines agree on both sides and the texts still differ, the difference can only be the
    // final line break.
    if (line < expectedLines.size())
        problems.push_back(where + " breaks the form of one entry per line; it should read: " +
                           std::string(expectedLines[line]));
    else if (line < lines.size())
        problems.push_back(where + " follows the end of the table");
    else
        problems.push_back("the file must end with one line break");
    return problems;
}

}  // namespace tarvona::l10n
