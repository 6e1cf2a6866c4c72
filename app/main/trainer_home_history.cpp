/*
 * Builds the record of a run, keeps the list of sessions in memory and mirrors it to one JSON
 * file. Saving replaces the record with the same id, announces the change and queues a write.
 * Writes form a chain: each waits for the one before it and for the initial load, so an early save
 * cannot replace a history that has not been read yet. Load and write share one keeper, which
 * decides whether an unreadable file must be set aside before it is overwritten.
 */
#include <QPointer>
#include <algorithm>
#include <filesystem>

#include "app/l10n/translated_literals.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/stored_list_file.h"
#include "app/ui/notification_bar.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home.h"
#include "engine/core/file_store.h"
#include "engine/core/storage_paths.h"
#include "engine/file_tasks.h"

namespace tarvona {

using StoredHistory = std::optional<std::vector<SessionRecord>>;

std::string TrainerHome::_stageStorageDirectoryPath() const { return storage_paths::storageRoot(); }

std::string TrainerHome::_sessionStorageFile() const { return _stageStorageDirectoryPath() + "/session_history.json"; }

const ShooterProfile& TrainerHome::_selectedShooter() const {
    return catalogueEntry(_shooterProfiles, _selectedProfileIndex);
}

// Null when the parent widget has no application root, so callers must check before showing
// anything.
NotificationBar* TrainerHome::notificationBar() const {
    TarvonaSystemApp* root = TarvonaSystemApp::of(qobject_cast<QWidget*>(parent()));
    return root ? root->notifications() : nullptr;
}

void TrainerHome::_saveFinishedSession(double runTimeSeconds, bool active) {
    // A run without shots leaves no record, and once a finished record is stored further calls do
    // nothing while the flag stays set.
    if (_sessionSaved || _shots.empty()) return;
    SessionRecord record;
    record.id = _sessionId;
    record.status = active ? "active" : _sessionStatus.toStdString();
    record.scenarioName = _selectedStage().name;
    record.shooterName = _selectedShooter().name;
    record.finishedAt = recordTimeNow();
    record.totalTime = runTimeSeconds;
    record.score = _score;
    // The record holds the shots in the reverse of the order in which _shots keeps them.
    record.shots.assign(_shots.rbegin(), _shots.rend());

    // A run saved while active and again at its end keeps its id, so the later record replaces the
    // earlier one instead of standing beside it.
    std::erase_if(_sessions, [&](const SessionRecord& earlier) { return earlier.id == record.id; });
    _sessions.insert(_sessions.begin(), std::move(record));
    // An active save leaves the flag clear, so the same run can still be saved as finished.
    _sessionSaved = !active;
    Q_EMIT changed();
    _persistSessionHistory();
}

std::shared_ptr<PendingCompletion> TrainerHome::_persistSessionHistory() {
    // The new step becomes the tail of the chain before the old one is waited for, so a second
    // call made meanwhile queues behind this step. The tail is used unchecked and must not be
    // null.
    auto previous = std::exchange(_historyWrites, std::make_shared<PendingCompletion>());
    auto step = _historyWrites;
    QPointer<TrainerHome> self(this);
    previous->whenCompleted(this, [self, step] {
        self->_historyLoaded->whenCompleted(self, [self, step] { self->_writeSessionHistory(step); });
    });
    return step;
}

void TrainerHome::_writeSessionHistory(const std::shared_ptr<PendingCompletion>& step) {
    QPointer<TrainerHome> self(this);
    runFileTask<WriteOutcome>(
        this,
        [sessions = _sessions, path = std::filesystem::path(_sessionStorageFile()), keeper = _historyFileKeeper] {
            if (!keeper->keepAsideBeforeWrite()) {
                return WriteOutcome::failed("the unreadable history file could not be kept aside");
            }
            return writeFileAtomically(path, encodeSessionHistory(sessions), ".tmp");
        },
        [self, step](WriteOutcome outcome) {
            if (!outcome) {
                if (NotificationBar* bar = self->notificationBar()) {
                    bar->show(localizedLiteral(bar, QString::fromUtf8(historyWriteFailureText)),
                              std::chrono::milliseconds::zero(),
                              localizedLiteral(bar, QString::fromUtf8(historyWriteRetryLabel)), [self] {
                                  if (self) self->_persistSessionHistory();
                              });
                }
            }
            // Completed after a failed write too; otherwise later writes and an import waiting for
            // this step would never go on.
            step->complete();
        });
}

void TrainerHome::_loadSessionHistory() {
    QPointer<TrainerHome> self(this);
    runFileTask<StoredHistory>(
        this,
        [path = std::filesystem::path(_sessionStorageFile()), keeper = _historyFileKeeper] {
            return readStoredListFile<std::vector<SessionRecord>>(path, StoreFileKind::history, *keeper,
                                                                  decodeSessionHistory);
        },
        [self](StoredHistory stored) {
            if (!stored) self->_noticeDamagedFile(historyFileDamagedText);
            if (stored && self->_mounted) {
                // Merged rather than assigned, because sessions may have been saved while the file
                // was being read.
                self->_sessions = mergedSessionHistory(std::move(*stored), self->_sessions);
                Q_EMIT self->changed();
            }
            // Completed for a damaged file as well, since every queued write waits for it.
            self->_historyLoaded->complete();
        });
}

}  // namespace tarvona
