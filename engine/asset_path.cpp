/*
 * Resolves asset sources against the folder of the loaded binary that holds this code, which the
 * dynamic loader finds from the address of binaryFolder itself.
 */
#include "engine/asset_path.h"

#include <dlfcn.h>

namespace tarvona {

std::filesystem::path binaryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&binaryFolder), &info) && info.dli_fname) {
        return std::filesystem::absolute(info.dli_fname).parent_path();
    }
    return std::filesystem::current_path();
}

std::filesystem::path assetPath(std::string_view source) {
    constexpr std::string_view prefix = "assets/";
    if (source.substr(0, prefix.size()) != prefix) return std::filesystem::path(source);
    // Looked up once, on the first prefixed source, then reused.
    static const std::filesystem::path folder = binaryFolder();
    // The prefix stays: "assets/a.png" becomes folder/assets/a.png.
    return folder / std::filesystem::path(source);
}

}  // namespace tarvona
