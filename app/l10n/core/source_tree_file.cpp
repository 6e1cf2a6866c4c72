/*
 * Resolves a path with the non-throwing filesystem calls, so a place that cannot be examined
 * counts as not having the file and the search goes on.
 */
#include "app/l10n/core/source_tree_file.h"

#include <system_error>

namespace tarvona::l10n {

std::filesystem::path sourceTreeFile(const std::filesystem::path& relative) {
    std::error_code error;
    if (std::filesystem::exists(relative, error)) return relative;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return relative;
    for (auto folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const auto candidate = folder / relative;
        if (std::filesystem::exists(candidate, error)) return candidate;
        // The parent of the root is the root itself, so without this stop the loop would never
        // end.
        if (folder == folder.root_path()) break;
    }
    return relative;
}

}  // namespace tarvona::l10n
