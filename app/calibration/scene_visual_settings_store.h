#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/calibration/core/scene_visual_settings.h"
#include "engine/core/file_store.h"

namespace tarvona {

class SceneVisualSettingsFile;

// The per-scene picture settings in "<HOME or the current directory>/.tarvona_system/
// scene_visual_settings.json". Every read and write runs on the application's one
// file queue, so writes run strictly in the order requested, a failed write never
// blocks later ones, and a load sees every write requested before it.
//
// Main thread only; completions run on the main thread while the store exists.
class SceneVisualSettingsStore : public QObject {
    Q_OBJECT
public:
    using Loaded = std::function<void(std::optional<SceneVisualSettings>)>;
    using Written = std::function<void(WriteOutcome)>;

    explicit SceneVisualSettingsStore(QObject* parent = nullptr);
    SceneVisualSettingsStore(std::filesystem::path file, QObject* parent = nullptr);
    ~SceneVisualSettingsStore() override;

    const std::filesystem::path& file() const;

    // The key's settings, or nothing when the key is absent or its entry invalid.
    void load(const QString& key, Loaded done);
    // Stores settings under key (removes the key when settings is nothing).
    void update(const QString& key, std::optional<SceneVisualSettings> settings, Written done = {});
    void remove(const QString& key, Written done = {}) { update(key, std::nullopt, std::move(done)); }

private:
    std::shared_ptr<SceneVisualSettingsFile> _file;
};

}  // namespace tarvona
