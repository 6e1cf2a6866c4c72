#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/file_store.h"

namespace tarvona {

// Reads a store's file of records with decode (which gives nothing for a text it
// cannot take). No file gives an empty list; a file that is there but cannot be
// read or decoded gives nothing and is noted by keeper, so that it is kept aside
// before the next write. File queue only.
template <typename List, typename Decode>
std::optional<List> readStoredListFile(const std::filesystem::path& path, UnreadableFileKeeper& keeper,
                                       Decode decode) {
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found) {
        return List{};
    }
    const auto text = readWholeFile(path);
    std::optional<List> list = text ? decode(*text) : std::nullopt;
    if (!list) keeper.noteUnreadable(path);
    return list;
}

}  // namespace tarvona
