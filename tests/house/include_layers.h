#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvona::house {

// The folders of the application from the bottom up (engine/ first). A file may
// include its own folder and any folder of a lower layer; folders of one layer are
// siblings and include none of each other. host/ stands beside the application
// on engine/: the two meet only there.
struct Layer {
    std::vector<std::string> folders;
};
const std::vector<Layer>& appLayers();

// The folder a source path belongs to for the layering: "engine", "host" or
// "app/<name>"; empty for paths outside them (tests, tools, system headers).
std::string layerFolder(const std::string& path);

// Every quoted include under root's app/, engine/ and host/ that points up or
// sideways, written "file -> included". A folder that no layer names is reported
// too, so that a new folder is placed before it is used.
std::vector<std::string> upwardIncludes(const std::filesystem::path& root);

}  // namespace tarvona::house
