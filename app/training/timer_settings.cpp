#include "app/training/timer_settings.h"

#include <filesystem>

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
            std::error_code ec;
            if (!std::filesystem::exists(file, ec)) return {TrainingTimerSettings{}, {}};
            const auto text = readWholeFile(file);
            if (!text) return {std::nullopt, "cannot read " + file};
            const auto json = parseJson(*text);
            try {
                if (!json) throw TimerSettingsFormatError{"not JSON"};
                return {TrainingTimerSettings::fromJson(*json), {}};
            } catch (const TimerSettingsFormatError& e) {
                keeper->noteUnreadable(file);
                return {std::nullopt, e.message};
            }
        },
        std::move(done));
}

void TimerSettingsStore::save(const TrainingTimerSettings& settings, std::function<void(WriteOutcome)> done) {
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
