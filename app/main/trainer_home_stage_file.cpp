/*
 * Reads and writes the stage configurations and reads the scene review marks. Stage file work runs
 * as file tasks on copied data, and the results are applied to the home in the completion
 * callback. A shared completion marks the end of the start-up load, and writes wait for it. Load
 * and write also share one keeper, so a file found unreadable can be kept aside before it is
 * replaced.
 */
#include <QPointer>
#include <algorithm>
#include <filesystem>

#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/stage_file.h"
#include "app/stage/core/stored_list_file.h"
#include "app/main/trainer_home.h"
#include "engine/core/file_store.h"
#include "engine/core/store_file.h"
#include "engine/file_tasks.h"

namespace tarvona {

namespace {

// The file's read on the file queue: nothing when there is no file.
std::optional<StoredStageLists> readStageFile(const std::filesystem::path& path, UnreadableFileKeeper& keeper,
                                              const StageFileBasis& basis) {
    // A file that yields no text gives lists marked as damaged, which differs from the empty
    // result for an absent file. The last function passes that mark on, so undecodable content is
    // treated like an unreadable file.
    return readStoredFile<std::optional<StoredStageLists>>(
        path, StoreFileKind::stageFile, keeper, std::nullopt,
        [&basis](const std::optional<std::string>& text) {
            StoredStageLists lists;
            if (text) {
                lists = decodeStageFile(*text, basis);
            } else {
                lists.damaged = true;
            }
            return std::optional<StoredStageLists>(std::move(lists));
        },
        [](const std::optional<StoredStageLists>& lists) { return lists->damaged; });
}

}  // namespace

std::string TrainerHome::_stageStorageFile() const {
    return _stageStorageDirectoryPath() + "/stage_configurations.json";
}

std::string TrainerHome::_sceneReviewFile() const { return _stageStorageDirectoryPath() + "/scene_review_marks.json"; }

void TrainerHome::_loadSceneReviewMarks() {
    // Read directly in this call, not as a file task, so the marks are in place on return. The
    // stage load copies them when it is called and therefore has to come later to see them.
    const StoreFileRead file = readStoreFile(_sceneReviewFile(), StoreFileKind::settings);
    auto marks = file.read() ? decodeReviewMarks(file.bytes) : std::nullopt;
    if (!marks) {
        // An absent file is normal and goes unnoted. In both cases the marks in memory stay as
        // they were.
        if (file.present()) {
            _sceneReviewFileKeeper->noteUnreadable(_sceneReviewFile(),
                                                   file.read() ? "not a JSON list" : file.reason);
        }
        return;
    }
    _sceneReviewMarks = std::move(*marks);
    markFavorites(_stages, _sceneReviewMarks);
}

void TrainerHome::_loadSavedStageConfigurations() {
    auto loaded = std::make_shared<PendingCompletion>();
    _stagesLoaded = loaded;
    QPointer<TrainerHome> self(this);
    runFileTask<std::optional<StoredStageLists>>(
        this,
        [path = std::filesystem::path(_stageStorageFile()), keeper = _stageFileKeeper, targetTypes = _targetTypes,
         distances = _distances, marks = _sceneReviewMarks] {
            return readStageFile(path, *keeper, {targetTypes, distances, &marks});
        },
        [self, loaded](std::optional<StoredStageLists> stored) {
            // Reported before the mounted check, so damage is noticed even if the lists are not
            // taken over.
            if (stored && stored->damaged) self->_noticeDamagedFile(stageFileDamagedText);
            if (stored && self->_mounted) {
                if (stored->targetTypes) self->_targetTypes = std::move(*stored->targetTypes);
                // Stages refer to backgrounds by index, so the two lists are replaced together or
                // not at all.
                if (stored->stages && stored->backgrounds) {
                    self->_backgrounds = std::move(*stored->backgrounds);
                    self->_stages = std::move(*stored->stages);
                    // The index was chosen for the old list, and the new one may be shorter.
                    self->_backgroundIndex =
                        std::int64_t(clampedCatalogueIndex(self->_backgroundIndex, self->_backgrounds.size()));
                }
                Q_EMIT self->changed();
            }
            // Completes after a missing or damaged file too, since writes waiting for the load
            // would otherwise never be queued.
            loaded->complete();
        });
}

void TrainerHome::_writeStageConfigurations(std::vector<StageBackground> backgrounds,
                                            std::vector<TargetTypeDefinition> targetTypes,
                                            std::vector<StageConfiguration> stages,
                                            std::function<void(WriteOutcome)> done) {
    auto write = [path = std::filesystem::path(_stageStorageFile()), keeper = _stageFileKeeper,
                  backgrounds = std::move(backgrounds), targetTypes = std::move(targetTypes),
                  stages = std::move(stages)] {
        // If the unreadable file cannot be kept aside, nothing is written, so its content is not
        // lost under the new file.
        if (!keeper->keepAsideBeforeWrite()) {
            return WriteOutcome::failed("the unreadable stage file could not be kept aside");
        }
        return writeFileAtomically(path, encodeStageFile(backgrounds, targetTypes, stages),
                                   microsecondTemporarySuffix());
    };
    // Queued only once the start-up load has read the file, so that a damaged
    // file it found is kept aside and the writes rename in the order called.
    QPointer<TrainerHome> self(this);
    _stagesLoaded->whenCompleted(this, [self, write = std::move(write), done = std::move(done)]() mutable {
        runFileTask<WriteOutcome>(self, std::move(write), [done = std::move(done)](WriteOutcome outcome) {
            if (done) done(std::move(outcome));
        });
    });
}

// Takes the lists only once the load has completed, so a save requested during start-up writes the
// loaded stages and not the ones they replaced. Callers of _writeStageConfigurations fix their
// lists at the call instead.
void TrainerHome::_persistSavedStageConfigurations(std::function<void(WriteOutcome)> done) {
    QPointer<TrainerHome> self(this);
    _stagesLoaded->whenCompleted(this, [self, done = std::move(done)]() mutable {
        self->_writeStageConfigurations(self->_backgrounds, self->_targetTypes, self->_stages, std::move(done));
    });
}

}  // namespace tarvona
