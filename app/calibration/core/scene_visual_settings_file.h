#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/calibration/core/scene_visual_settings.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"

namespace tarvona {

// The file "scene_visual_settings.json": one compact JSON object mapping scene key
// to SceneVisualSettings. Read fresh on every call, nothing cached. A file that is
// present but unreadable or not an object counts as empty and is kept aside before
// the next write replaces it.
//
// Not thread safe: the store calls it from the file queue only.
class SceneVisualSettingsFile {
public:
    static constexpr const char* fileName = "scene_visual_settings.json";

    explicit SceneVisualSettingsFile(std::filesystem::path path) : _path(std::move(path)) {}

    const std::filesystem::path& path() const { return _path; }

    // The whole map; empty when the file is missing or unreadable.
    Json read();
    // The key's settings, or nothing when absent or invalid.
    std::optional<SceneVisualSettings> load(const std::string& key);
    // Sets the key (or removes it when settings is nothing) and rewrites the file
    // through path + ".tmp".
    WriteOutcome update(const std::string& key, const std::optional<SceneVisualSettings>& settings);

private:
    std::filesystem::path _path;
    UnreadableFileKeeper _keeper;
};

}  // namespace tarvona
