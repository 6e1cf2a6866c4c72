#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/file_store.h"
#include "engine/core/store_file.h"

namespace tarvona {

// The one reader of a store's file of records, on the file queue, through
// readStoreFile with the kind's size limit. Nothing at the path gives whenMissing
// (a dangling link is a file that cannot be read). Otherwise decode takes the
// file's text, or nothing when the file is refused or cannot be read, and gives
// the result; a result that damaged finds damaged is noted by keeper, so that the
// file is kept aside before the next write. File queue only.
template <typename Result, typename Decode, typename Damaged>
Result readStoredFile(const std::filesystem::path& path, StoreFileKind kind, UnreadableFileKeeper& keeper,
                      Result whenMissing, Decode decode, Damaged damaged) {
    StoreFileRead file = readStoreFile(path, kind);
    if (!file.present()) return whenMissing;
    std::optional<std::string> text;
    if (file.read()) text = std::move(file.bytes);
    Result result = decode(text);
    if (damaged(result)) keeper.noteUnreadable(path, file.read() ? "its contents cannot be decoded" : file.reason);
    return result;
}

// Reads a store's file of records with decode (which gives nothing for a text it
// cannot take). No file gives an empty list; a file that is there but cannot be
// read or decoded gives nothing and is noted by keeper, so that it is kept aside
// before the next write. File queue only.
template <typename List, typename Decode>
std::optional<List> readStoredListFile(const std::filesystem::path& path, StoreFileKind kind,
                                       UnreadableFileKeeper& keeper, Decode decode) {
    return readStoredFile<std::optional<List>>(
        path, kind, keeper, List{},
        [&decode](const std::optional<std::string>& text) -> std::optional<List> {
            return text ? decode(*text) : std::nullopt;
        },
        [](const std::optional<List>& list) { return !list; });
}

}  // namespace tarvona
