/*
 * Checks the texts of a rendered screen against the string table. A list of shown texts is written
 * one to a line with shownTextLine and read back with readShownTexts, whose escapes must stay the
 * inverse of each other. shownTextProblems then gathers the table's texts into sets and tests each
 * shown text against them, falling back on the spelling of its words when the table does not
 * settle the matter. The texts are UTF-8 and are examined byte by byte.
 */
#include "app/l10n/core/shown_text_check.h"

#include <set>

namespace tarvona::l10n {

namespace {

const std::vector<std::string>& polishLower() {
    static const std::vector<std::string> letters{"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż"};
    return letters;
}

const std::vector<std::string>& polishUpper() {
    static const std::vector<std::string> letters{"Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"};
    return letters;
}

bool startsWithAny(std::string_view text, const std::vector<std::string>& letters) {
    for (const std::string& letter : letters) {
        if (text.starts_with(letter)) return true;
    }
    return false;
}

// Whether text holds a Polish word: a word with a letter of Polish that English
// never uses, written in lower case or in capitals. A capitalised word with such
// a letter is taken for a name ("Wiśniewski"), which no view translates.
bool hasPolishWord(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // A word: a run of ASCII letters and multi-byte characters.
        const auto inWord = [&](std::size_t at) {
            const unsigned char c = static_cast<unsigned char>(text[at]);
            return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        };
        if (!inWord(i)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && inWord(end)) ++end;
        const std::string_view word = text.substr(i, end - i);
        i = end;
        bool polish = false;
        bool lower = false;
        // Stepping by single bytes is enough: a listed letter begins with a UTF-8 lead byte, so a
        // position inside a character matches none of them.
        for (std::size_t at = 0; at < word.size(); ++at) {
            const std::string_view rest = word.substr(at);
            if (startsWithAny(rest, polishLower())) {
                polish = lower = true;
            } else if (startsWithAny(rest, polishUpper())) {
                polish = true;
            } else if (word[at] >= 'a' && word[at] <= 'z') {
                lower = true;
            }
        }
        const bool capitalised = (word[0] >= 'A' && word[0] <= 'Z') || startsWithAny(word, polishUpper());
        // "strzał" and "STRZAŁ" are reported; "Wiśniewski" is not, being capitalised with
        // lower-case letters after. A word in capitals has lower unset, so its capital first
        // letter does not excuse it.
        if (polish && !(capitalised && lower)) return true;
    }
    return false;
}

// Lower-case ASCII letters and digits, beginning with a letter, words joined by
// single "_" ("boar", "stump", "moving_target").
bool looksLikeKey(const std::string& text) {
    // The empty test must come first, since front and back need a character.
    if (text.empty() || text.front() < 'a' || text.front() > 'z' || text.back() == '_') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // The first character is already known to be a letter, so text[i - 1] is read from the
        // second one on. "a__b" fails at its second "_".
        if (!word && !(c == '_' && text[i - 1] != '_')) return false;
    }
    return true;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string shownTextLine(const ShownText& shown) {
    std::string line = shown.cell ? "cell\t" : "text\t";
    for (char c : shown.text) {
        // The backslash is doubled so that a backslash followed by "n" in the text is not read
        // back as a line break.
        if (c == '\\') {
            line += "\\\\";
        } else if (c == '\n') {
            line += "\\n";
        } else {
            line += c;
        }
    }
    return line;
}

std::vector<ShownText> readShownTexts(std::string_view file) {
    std::vector<ShownText> texts;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        // A last line without a line break is read as well.
        if (end == std::string_view::npos) end = file.size();
        const std::string_view line = file.substr(start, end - start);
        start = end + 1;
        const bool cell = line.starts_with("cell\t");
        if (!cell && !line.starts_with("text\t")) continue;
        ShownText shown{cell, {}};
        // Both markers, "cell" and "text" with their tab, are five bytes long.
        for (std::size_t i = 5; i < line.size(); ++i) {
            // After a backslash, "n" gives a line break and another character stands for itself; a
            // lone backslash at the end of the line is kept.
            if (line[i] == '\\' && i + 1 < line.size()) {
                shown.text += line[i + 1] == 'n' ? '\n' : line[i + 1];
                ++i;
            } else {
                shown.text += line[i];
            }
        }
        texts.push_back(std::move(shown));
    }
    return texts;
}

std::vector<std::string> shownTextProblems(const StringTable& table, const std::vector<ShownText>& shown,
                                           bool english) {
    // Rows and named members are pooled, so a shown text may come from either. An entry whose
    // English equals its Polish is left out of translatedPolish, as showing it in an English view
    // is correct.
    std::set<std::string> polish;
    std::set<std::string> translatedPolish;  // keys whose English differs
    std::set<std::string> englishValues;
    for (const std::vector<StringTableEntry>* entries : {&table.rows, &table.named}) {
        for (const StringTableEntry& entry : *entries) {
            polish.insert(entry.pl);
            if (!entry.en.empty()) englishValues.insert(entry.en);
            if (!entry.en.empty() && entry.en != entry.pl) translatedPolish.insert(entry.pl);
        }
    }
    std::vector<std::string> problems;
    std::set<std::string> reported;
    // The set drops repeats while the vector keeps the order in which the problems were first met.
    const auto report = [&](const std::string& problem) {
        if (reported.insert(problem).second) problems.push_back(problem);
    };
    for (const ShownText& text : shown) {
        // At most one of these two is reported for a text; the Polish word test is just for texts
        // that the table does not already show to be untranslated.
        if (english && translatedPolish.contains(text.text)) {
            report("shown in Polish: " + quoted(text.text));
        } else if (english && hasPolishWord(text.text) && !englishValues.contains(text.text)) {
            report("no English row: " + quoted(text.text));
        }
        // Tested whatever the view, so an ordinary lower-case word in a cell passes when the table
        // holds it as a Polish or an English text.
        if (text.cell && looksLikeKey(text.text) && !polish.contains(text.text) && !englishValues.contains(text.text)) {
            report("raw key in a table: " + quoted(text.text));
        }
    }
    return problems;
}

}  // namespace tarvona::l10n
