#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/training/core/timer_settings.h"
#include "engine/core/file_store.h"

namespace tarvona {

// Keeps the timer settings in "training_timer_settings.json". Reads and writes run
// on the file queue; completions run on the main thread.
class TimerSettingsStore : public QObject {
    Q_OBJECT
public:
    struct LoadResult {
        std::optional<TrainingTimerSettings> settings;  // none when the file is unreadable or malformed
        std::string error;
        static LoadResult failed(std::string error) { return {std::nullopt, std::move(error)}; }
    };

    explicit TimerSettingsStore(std::string file, QObject* parent = nullptr);
    // The user's settings file under "Documents/TarvonaSystem".
    static std::unique_ptr<TimerSettingsStore> local(QObject* parent = nullptr);

    const std::string& file() const { return _file; }
    // The folder that holds the file.
    std::string folder() const;

    // Main thread only. A missing file gives the defaults.
    void load(std::function<void(LoadResult)> done);
    // Main thread only. Replaces the file; the old file stays when the write fails.
    void save(const TrainingTimerSettings& settings, std::function<void(WriteOutcome)> done = {});

private:
    std::string _file;
    // Touched only on the file queue.
    std::shared_ptr<UnreadableFileKeeper> _keeper = std::make_shared<UnreadableFileKeeper>();
};

}  // namespace tarvona
