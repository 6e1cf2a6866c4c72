/*
 * Turns each load and update into a file task that works on one shared settings file object and
 * hands its result to the caller's completion.
 */
#include "app/calibration/scene_visual_settings_store.h"

#include "app/calibration/core/scene_visual_settings_file.h"
#include "engine/core/storage_paths.h"
#include "engine/file_tasks.h"

namespace tarvona {

SceneVisualSettingsStore::SceneVisualSettingsStore(QObject* parent)
    : SceneVisualSettingsStore(storage_paths::hiddenFolderFile(SceneVisualSettingsFile::fileName), parent) {}

SceneVisualSettingsStore::SceneVisualSettingsStore(std::filesystem::path file, QObject* parent)
    : QObject(parent), _file(std::make_shared<SceneVisualSettingsFile>(std::move(file))) {}

SceneVisualSettingsStore::~SceneVisualSettingsStore() = default;

const std::filesystem::path& SceneVisualSettingsStore::file() const { return _file->path(); }

void SceneVisualSettingsStore::load(const QString& key, Loaded done) {
    // The task owns a share of the file object and its own copy of the key, so both stay valid
    // even if the store is destroyed before it runs.
    runFileTask<std::optional<SceneVisualSettings>>(
        this, [file = _file, key = key.toStdString()] { return file->load(key); }, std::move(done));
}

void SceneVisualSettingsStore::update(const QString& key, std::optional<SceneVisualSettings> settings,
                                      Written done) {
    // settings is captured by value, so what the caller does with its own copy afterwards does not
    // alter the queued write.
    runFileTask<WriteOutcome>(
        this, [file = _file, key = key.toStdString(), settings] { return file->update(key, settings); },
        std::move(done));
}

}  // namespace tarvona
