// Checks the string table (app/l10n/string_table.json) against the values given
// for it and lists the rows that still have no English. Both files must keep
// their form of one entry per line in key order.
//   tvs-l10n-check [--allow-missing] [string_table.json [string_table_given.json]]
// With --shown, checks instead what a rendered screen shows (the file that
// tvs-screenshot --shown-texts writes) against the table: in an English view a
// Polish text shown as it is or one with no English row, in either view a
// program's key in a table.
//   tvs-l10n-check --shown FILE --language pl|en [string_table.json]
// Exit status 0 when the table (or the screen) holds and no row lacks English
// (with --allow-missing, rows without English are listed but accepted), 1
// otherwise, 2 when a file cannot be read.
#include <cstdio>
#include <string>
#include <vector>

#include "app/l10n/core/shown_text_check.h"
#include "app/l10n/core/source_tree_file.h"
#include "app/l10n/core/string_table.h"
#include "app/l10n/core/string_table_check.h"
#include "app/l10n/core/string_table_form.h"
#include "app/l10n/core/string_table_members.h"
#include "engine/core/file_store.h"

namespace {

// The table in the file at path; the file's faults of form are added to problems.
std::optional<tarvona::l10n::StringTable> readTable(const std::filesystem::path& path,
                                                     std::vector<std::string>& problems) {
    const auto text = tarvona::readWholeFile(path);
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return std::nullopt;
    }
    std::string error;
    auto table = tarvona::l10n::parseStringTable(*text, error);
    if (!table) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return table;
    }
    for (const auto& problem : tarvona::l10n::formProblems(*text, *table))
        problems.push_back(path.filename().string() + ": " + problem);
    return table;
}

// The shown-text check: the problems printed one a line, then a count.
int checkShownTexts(const tarvona::l10n::StringTable& table, const std::filesystem::path& shown, bool english) {
    const auto text = tarvona::readWholeFile(shown);
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read\n", shown.c_str());
        return 2;
    }
    const auto texts = tarvona::l10n::readShownTexts(*text);
    const auto problems = tarvona::l10n::shownTextProblems(table, texts, english);
    for (const auto& problem : problems) std::printf("problem: %s\n", problem.c_str());
    std::printf("%zu texts shown, %zu problems\n", texts.size(), problems.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tarvona::l10n;
    bool allowMissing = false;
    std::optional<std::filesystem::path> shown;
    std::string language;
    std::vector<std::filesystem::path> paths;
    bool refused = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--allow-missing") {
            allowMissing = true;
        } else if (argument == "--shown" && i + 1 < argc) {
            shown = argv[++i];
        } else if (argument == "--language" && i + 1 < argc) {
            language = argv[++i];
        } else if (argument.rfind("-", 0) == 0 || paths.size() == 2) {
            refused = true;
        } else {
            paths.emplace_back(argument);
        }
    }
    const bool languageKnown = language == "pl" || language == "en";
    if (refused || (shown && !languageKnown) || (!shown && !language.empty())) {
        std::fprintf(stderr,
                     "usage: tvs-l10n-check [--allow-missing] [table.json [given.json]]\n"
                     "       tvs-l10n-check --shown FILE --language pl|en [table.json]\n");
        return 2;
    }
    if (paths.empty()) paths.push_back(sourceTreeFile("app/l10n/string_table.json"));
    if (paths.size() == 1) paths.push_back(paths[0].parent_path() / "string_table_given.json");

    std::vector<std::string> formFaults;
    if (shown) {
        const auto table = readTable(paths[0], formFaults);
        if (!table) return 2;
        return checkShownTexts(*table, *shown, language == "en");
    }
    auto table = readTable(paths[0], formFaults);
    const auto given = readTable(paths[1], formFaults);
    if (!table || !given) return 2;

    nameRowMembers(*table);
    StringTableCheck check = checkStringTable(*table, *given);
    check.problems.insert(check.problems.begin(), formFaults.begin(), formFaults.end());
    for (const auto& problem : check.problems) std::printf("problem: %s\n", problem.c_str());
    for (const auto& missing : check.missingEnglish) std::printf("no English: %s\n", missing.c_str());
    std::printf("%zu rows, %zu problems, %zu without English\n", table->rows.size(), check.problems.size(),
                check.missingEnglish.size());
    return check.passes(allowMissing) ? 0 : 1;
}
