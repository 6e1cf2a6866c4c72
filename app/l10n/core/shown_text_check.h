#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/l10n/core/string_table.h"

namespace tarvona::l10n {

// One text that a rendered screen shows: a text of a label, a button or a
// heading, or a cell of a table.
struct ShownText {
    bool cell = false;
    std::string text;

    friend bool operator==(const ShownText&, const ShownText&) = default;
};

// The file form of the shown texts, one a line: "text" or "cell", a tab, then
// the text with "\" written "\\" and a line break "\n".
std::string shownTextLine(const ShownText& shown);
// The texts of such a file; lines of another form are skipped.
std::vector<ShownText> readShownTexts(std::string_view file);

// What a screen shows that a shooter should not meet, one line each:
// - in an English view, a Polish text of the table shown as it is ("shown in
//   Polish"), and a text with a Polish word (a word with a letter of Polish that
//   English never uses, in lower case or capitals; a capitalised one is a name)
//   that is no English value of the table ("no English row");
// - in either view, a table cell that is a program's key (lower-case ASCII
//   letters and digits, words joined by "_") and neither a text nor an English
//   value of the table ("raw key in a table").
std::vector<std::string> shownTextProblems(const StringTable& table, const std::vector<ShownText>& shown,
                                           bool english);

}  // namespace tarvona::l10n
