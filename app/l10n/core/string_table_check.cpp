/*
 * Checks the string table against itself and against a second table of given values that it must
 * contain. Member names are tested first, then the keys, the given values, the wording of each row
 * and at last the named members. Faults are collected as messages instead of stopping the check,
 * so one run shows them together. Entries still without English go to a separate list, apart from
 * the problems. The rules for numbers, capitals, line breaks and quoted names compare a row's
 * English with its Polish key.
 */
#include "app/l10n/core/string_table_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/l10n/core/string_table_members.h"
#include "app/l10n/core/string_table_source.h"
#include "app/l10n/core/wide_text.h"
#include "engine/core/letter_case.h"

namespace tarvona::l10n {

namespace {

// At least one capital is required, so a key of digits and signs alone does not count as written
// in capitals.
bool isAllCapitals(const std::string& utf8) {
    const std::wstring text = wideFromUtf8(utf8);
    return std::none_of(text.begin(), text.end(), [](wchar_t c) { return isLowerCaseLetter(c); }) &&
           std::any_of(text.begin(), text.end(), [](wchar_t c) { return isUpperCaseLetter(c); });
}

// Weaker than isAllCapitals on purpose of the comparison: an English value without any letters
// also satisfies a key in capitals.
bool hasNoLowerCase(const std::string& utf8) {
    const std::wstring text = wideFromUtf8(utf8);
    return std::none_of(text.begin(), text.end(), [](wchar_t c) { return isLowerCaseLetter(c); });
}

// Numbers may change places but not their count: "3 z 10" and "10, 3" both give {"10", "3"}. They
// are compared as digits, so "07" differs from "7", while "1,5" and "1.5" agree as "1" and "5".
std::multiset<std::string> numbersIn(const std::string& text) {
    std::multiset<std::string> numbers;
    std::string run;
    // The added space closes a run of digits that reaches the end of the text.
    for (const char c : text + ' ') {
        if (c >= '0' && c <= '9') {
            run += c;
        } else if (!run.empty()) {
            numbers.insert(run);
            run.clear();
        }
    }
    return numbers;
}

// The texts quoted as „…” inside a key.
std::vector<std::string> quotedNames(const std::string& key) {
    static const std::string open = "\u201E";
    static const std::string close = "\u201D";
    std::vector<std::string> names;
    for (std::size_t begin = key.find(open); begin != std::string::npos; begin = key.find(open, begin + 1)) {
        const std::size_t start = begin + open.size();
        const std::size_t end = key.find(close, start);
        // An opening mark that is never closed ends the search; the names found before it are
        // kept.
        if (end == std::string::npos) break;
        names.push_back(key.substr(start, end - start));
    }
    return names;
}

// Texts are written for Linux: they name no other desktop system, its devices
// and services, nor its Command key.
bool namesTheOriginalSystem(const std::string& text) {
    // These count just as whole words, so a longer word with the same beginning passes; the
    // wordStarts below also match with an ending attached.
    static const std::set<std::string> words = {"Mac", "Maca", "Macu", "Makiem", "Macem"};
    static const char* const wordStarts[] = {"macOS", "MacOS", "OSX", "Windows", "iPhon", "iPad",
                                             "FaceTime", "Continuity", "AirPlay", "Handoff"};
    // Searched in the whole text, because the loop below sees runs of ASCII letters and would
    // split or skip both of these.
    if (text.find("\u2318") != std::string::npos || text.find("OS X") != std::string::npos) return true;
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (std::size_t i = 0; i < text.size();) {
        if (!isLetter(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isLetter(text[end])) ++end;
        const std::string word = text.substr(i, end - i);
        if (words.count(word)) return true;
        for (const char* start : wordStarts) {
            if (word.rfind(start, 0) == 0) return true;
        }
        i = end;
    }
    return false;
}

bool isRowMemberName(const std::string& member) {
    // "literal" is 7 characters, so a size of 10 demands at least three digits: "literal042" is
    // valid, "literal42" is not.
    return member.size() >= 10 && member.rfind("literal", 0) == 0 &&
           std::all_of(member.begin() + 7, member.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isIdentifier(const std::string& name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string rowName(std::size_t index, const StringTableEntry& row) {
    return "row " + std::to_string(index + 1) + " " + cppLiteral(row.pl);
}

// English equal to the Polish counts as missing, as if the key had merely been copied, unless the
// given table confirms that the two are the same.
bool lacksEnglish(const StringTableEntry& row, bool givenAsKey) {
    return row.en.empty() || (row.en == row.pl && !givenAsKey);
}

}  // namespace

std::vector<std::string> memberProblems(const StringTable& table) {
    std::vector<std::string> problems;
    // Rows and named members share this set, so a name used in one list cannot be used again in
    // the other. A name that is not valid is reported for that alone and not entered.
    std::set<std::string> seen;
    const auto checkName = [&](const std::string& what, const std::string& member, bool isRow) {
        if (isRow ? !isRowMemberName(member) : !isIdentifier(member))
            problems.push_back(what + ": member name \"" + member + "\" is not valid");
        else if (!seen.insert(member).second)
            problems.push_back(what + ": member name \"" + member + "\" is used twice");
    };
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        checkName(rowName(i, table.rows[i]), table.rows[i].member, true);
    for (const auto& named : table.named) checkName("named member " + cppLiteral(named.pl), named.member, false);
    return problems;
}

StringTableCheck checkStringTable(const StringTable& table, const StringTable& given) {
    StringTableCheck check;
    auto& problems = check.problems;
    problems = memberProblems(table);

    // The pointers refer into table.rows, which must not change during the check. When a key
    // occurs twice the first row stays in the map, and the lookups below use that one.
    std::map<std::string, const StringTableEntry*> rowsByKey;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (!rowsByKey.emplace(table.rows[i].pl, &table.rows[i]).second)
            problems.push_back(rowName(i, table.rows[i]) + ": the key occurs twice");
    }

    // These keys are tied to fixed member names, so moving such a row to another member is
    // reported even if its texts are right.
    for (const auto& [key, member] : rowMembersReadByName()) {
        const auto row = rowsByKey.find(key);
        if (row == rowsByKey.end() || row->second->member != member)
            problems.push_back("the key " + cppLiteral(key) + " must be the row of " + member);
    }

    std::map<std::string, std::string> givenEnglish;
    for (const auto& row : given.rows) {
        givenEnglish[row.pl] = row.en;
        const auto found = rowsByKey.find(row.pl);
        if (found == rowsByKey.end())
            problems.push_back("the given key " + cppLiteral(row.pl) + " is not in the table");
        else if (found->second->en != row.en)
            problems.push_back("the key " + cppLiteral(row.pl) + " must have the English " + cppLiteral(row.en));
    }

    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const StringTableEntry& row = table.rows[i];
        const std::string name = rowName(i, row);
        const auto givenValue = givenEnglish.find(row.pl);
        if (namesTheOriginalSystem(row.pl) || namesTheOriginalSystem(row.en))
            problems.push_back(name + ": names the original operating system");
        // A row without English is listed once and skips the wording rules, which would otherwise
        // compare the key with an empty or copied value.
        if (lacksEnglish(row, givenValue != givenEnglish.end() && givenValue->second == row.pl)) {
            check.missingEnglish.push_back(name);
            continue;
        }
        // A given row has its English fixed by the given table and was compared with it above, so
        // the wording rules apply to the other rows.
        if (givenValue != givenEnglish.end()) continue;
        if (std::count(row.pl.begin(), row.pl.end(), '\n') != std::count(row.en.begin(), row.en.end(), '\n'))
            problems.push_back(name + ": the English value does not keep the line breaks");
        if (numbersIn(row.pl) != numbersIn(row.en))
            problems.push_back(name + ": the English value does not keep the numbers");
        if (isAllCapitals(row.pl) && !hasNoLowerCase(row.en))
            problems.push_back(name + ": the key is in capitals, the English value is not");
        for (const std::string& quoted : quotedNames(row.pl)) {
            const auto button = rowsByKey.find(quoted);
            // A quoted text that is no key, or whose row has no English of its own yet, sets no
            // requirement.
            if (button == rowsByKey.end() || lacksEnglish(*button->second, false)) continue;
            // Both sides are folded before the search, and just the name is sought, so the English
            // may choose its own quotation marks.
            if (foldedText(row.en).find(foldedText(button->second->en)) == std::string::npos)
                problems.push_back(name + ": the quoted " + cppLiteral(quoted) + " must read " +
                                   cppLiteral(button->second->en));
        }
    }

    std::map<std::string, const StringTableEntry*> namedByMember;
    // A repeated member name keeps its first entry here; memberProblems has already reported the
    // repetition.
    for (const auto& named : table.named) namedByMember.emplace(named.member, &named);
    for (const auto& expected : given.named) {
        const auto found = namedByMember.find(expected.member);
        if (found == namedByMember.end()) {
            problems.push_back("the named member " + expected.member + " is missing");
            continue;
        }
        const StringTableEntry& named = *found->second;
        if (named.pl != expected.pl)
            problems.push_back("the named member " + expected.member + " must have the Polish " +
                               cppLiteral(expected.pl));
        // An empty given English leaves the wording open, but the member is still listed below as
        // missing while it has no English of its own.
        if (!expected.en.empty() && named.en != expected.en)
            problems.push_back("the named member " + expected.member + " must have the English " +
                               cppLiteral(expected.en));
        if (namesTheOriginalSystem(named.en))
            problems.push_back("the named member " + expected.member + ": names the original operating system");
        if (lacksEnglish(named, false)) check.missingEnglish.push_back("named member " + expected.member);
    }
    // The reverse of the loop above: together they require the table's named members to be those
    // of the given table, with none lacking and none added.
    for (const auto& named : table.named) {
        const bool expected = std::any_of(given.named.begin(), given.named.end(),
                                          [&](const StringTableEntry& e) { return e.member == named.member; });
        if (!expected) problems.push_back("the named member " + named.member + " is not one of the table's");
    }
    return check;
}

}  // namespace tarvona::l10n
