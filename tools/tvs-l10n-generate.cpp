// Writes the C++ form of the string table, string_table_rows.inc, from
// app/l10n/string_table.json; the build runs it whenever the JSON file changes.
// It refuses a table file that strays from its form of one entry per line in key order.
//   tvs-l10n-generate string_table.json string_table_rows.inc
#include <cstdio>
#include <string>

#include "app/l10n/core/string_table.h"
#include "app/l10n/core/string_table_check.h"
#include "app/l10n/core/string_table_form.h"
#include "app/l10n/core/string_table_members.h"
#include "app/l10n/core/string_table_source.h"
#include "engine/core/file_store.h"

int main(int argc, char** argv) {
    using namespace tarvona::l10n;
    if (argc != 3) {
        std::fprintf(stderr, "usage: tvs-l10n-generate table.json output.inc\n");
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];
    const auto text = tarvona::readWholeFile(input);
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read\n", input.c_str());
        return 2;
    }
    std::string error;
    auto table = parseStringTable(*text, error);
    if (!table) {
        std::fprintf(stderr, "%s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    nameRowMembers(*table);
    auto problems = formProblems(*text, *table);
    for (const auto& problem : memberProblems(*table)) problems.push_back(problem);
    for (const auto& problem : problems) std::fprintf(stderr, "%s: %s\n", input.c_str(), problem.c_str());
    if (!problems.empty()) return 1;
    const auto written = tarvona::writeFileAtomically(output, stringTableSource(*table));
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", output.c_str(), written.error.c_str());
        return 1;
    }
    std::printf("%s: %zu rows, %zu named members\n", output.c_str(), table->rows.size(), table->named.size());
    return 0;
}
