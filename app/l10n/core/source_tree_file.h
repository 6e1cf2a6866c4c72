#pragma once

#include <filesystem>

namespace tarvona::l10n {

// A file of the source tree, such as "app/l10n/string_table.json", looked for
// from the current directory and then from the running program's folder upward
// (the tools live in build/<mode>/bin). The relative path itself when neither has it.
std::filesystem::path sourceTreeFile(const std::filesystem::path& relative);

}  // namespace tarvona::l10n
