/*
 * Reads and writes the timer settings as one JSON file through file tasks. The tasks hold copies
 * of the path and of the shared keeper. The keeper links the two directions: load notes a file
 * that parses as JSON but not as settings, and save writes only after the keeper has dealt with
 * such a file.
 */
#include "app/training/timer_settings.h"

#include <filesystem>

#include "engine/core/json_file.h"
#include "engine/core/storage_paths.h"
#include "engine/file_tasks.h"

namespace tarvona {

TimerSettingsStore::TimerSettingsStore(std::string file, QObject* parent) : QObject(parent), _file(std::move(file)) {}

std::unique_ptr<TimerSettingsStore> TimerSettingsStore::local(QObject* parent) {
    return std::make_unique<TimerSettingsStore>(storage_paths::documentsFolder() + "/training_timer_settings.json",
                                                parent);
}

std::string TimerSettingsStore::folder() const { return std::filesystem::path(_file).parent_path().string(); }

void TimerSettingsStore::load(std::function<void(LoadResult)> done) {
    runFileTask<LoadResult>(
        this,
        [file = _file, keeper = _keeper]() -> LoadResult {
            const JsonFileRead read = readJsonObjectFile(file, keeper.get());
            // Absence is tested before damage: a first start succeeds with defaults, while a
            // damaged file gives an error and no settings.
            if (!read.present()) return {TrainingTimerSettings{}, {}};
            if (read.damaged()) return LoadResult::failed(read.error);
            try {
                return {TrainingTimerSettings::fromJson(read.object), {}};
            } catch (const TimerSettingsFormatError& e) {
                keeper->noteUnreadable(file, e.message);
                return LoadResult::failed(e.message);
            }
        },
        std::move(done));
}

void TimerSettingsStore::save(const TrainingTimerSettings& settings, std::function<void(WriteOutcome)> done) {
    // The JSON text is made here, before the task runs, so later changes to the caller's settings
    // cannot reach the file.
    runFileTask<WriteOutcome>(
        this,
        [file = _file, keeper = _keeper, text = compactJson(settings.toJson())]() -> WriteOutcome {
            if (!keeper->keepAsideBeforeWrite()) return {false, "the unreadable settings file could not be kept"};
            return writeFileAtomically(file, text);
        },
        [done = std::move(done)](WriteOutcome outcome) {
            if (done) done(outcome);
        });
}

}  // namespace tarvona
