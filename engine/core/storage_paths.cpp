/*
 * Builds storage paths from environment variables, with the current directory as the fallback. The
 * functions differ in whether USERPROFILE is consulted and in how an empty value is treated. They
 * only compose text and create no folders.
 */
#include "engine/core/storage_paths.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace tarvona::storage_paths {
namespace {

// Keeps an unset variable (no value) apart from an empty one (an empty string), a difference the
// rules below depend on.
std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

const std::string hiddenFolder = "/.tarvona_system/";
const std::string documentsSuffix = "/Documents/TarvonaSystem";

}  // namespace

std::string currentDirectory() {
    // With an error code, a failed lookup gives "." instead of throwing.
    std::error_code ec;
    const auto path = std::filesystem::current_path(ec);
    return ec ? std::string(".") : path.string();
}

std::string hiddenFolderFile(const std::string& fileName) {
    const auto home = variable("HOME");
    return (home ? *home : currentDirectory()) + hiddenFolder + fileName;
}

std::string laserFolderFile(const std::string& fileName) {
    auto chosen = variable("HOME");
    if (!chosen) chosen = variable("USERPROFILE");
    // An empty HOME leads to the current directory, not to USERPROFILE.
    const std::string base = (chosen && !chosen->empty()) ? *chosen : currentDirectory();
    return base + hiddenFolder + fileName;
}

std::string documentsFolder() {
    auto chosen = variable("HOME");
    if (!chosen) chosen = variable("USERPROFILE");
    return (chosen ? *chosen : currentDirectory()) + documentsSuffix;
}

std::string storageRoot() {
    auto chosen = variable("HOME");
    if (!chosen) chosen = variable("USERPROFILE");
    if (chosen && !chosen->empty()) return *chosen + documentsSuffix;
    // The fallback carries no documents suffix, unlike that of documentsFolder.
    return currentDirectory();
}

}  // namespace tarvona::storage_paths
