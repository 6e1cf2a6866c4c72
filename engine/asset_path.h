#pragma once

#include <filesystem>
#include <string_view>

namespace tarvona {

// Resolves an "assets/…" source against the assets folder that lies beside the
// engine and application libraries. Any other text is returned as a path unchanged.
std::filesystem::path assetPath(std::string_view source);

// The folder that holds libengine.so, libApp.so and the programs.
std::filesystem::path binaryFolder();

}  // namespace tarvona
