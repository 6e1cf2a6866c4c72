/*
 * Keeps the shooter profiles, their selection and their file, and exchanges profiles together with
 * the session history through a separate JSON file. Reading and writing run as file tasks whose
 * results come back in callbacks, so callers that need the outcome pass a function. An import is a
 * chain: pick a file, decode it, apply it in memory, write the profiles, then queue a history
 * write. Like the history, the profiles file has a keeper shared by its load and its writes.
 */
#include <QFileDialog>
#include <QPointer>
#include <filesystem>

#include "app/l10n/translated_literals.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/stored_list_file.h"
#include "app/ui/simple_name_dialog.h"
#include "engine/core/text_units.h"
#include "app/main/trainer_home.h"
#include "engine/core/file_store.h"
#include "engine/file_tasks.h"

namespace tarvona {

namespace {

using StoredProfiles = std::optional<std::vector<ShooterProfile>>;

}  // namespace

std::string TrainerHome::_shooterProfilesFile() const {
    return _stageStorageDirectoryPath() + "/shooter_profiles.json";
}

// The index is brought into the range of the list before it is stored. The choice is announced but
// not written to the file.
void TrainerHome::_selectShooterProfile(std::int64_t index) {
    _selectedProfileIndex = int(clampedCatalogueIndex(index, _shooterProfiles.size()));
    Q_EMIT changed();
}

// Writes a copy of the list taken at the call, so later changes need a call of their own. The
// function may be empty; if given, it receives false when the write failed or the old file could
// not be kept aside.
void TrainerHome::_persistShooterProfiles(std::function<void(bool written)> done) {
    runFileTask<WriteOutcome>(
        this,
        [profiles = _shooterProfiles, path = std::filesystem::path(_shooterProfilesFile()),
         keeper = _profilesFileKeeper] {
            if (!keeper->keepAsideBeforeWrite()) {
                return WriteOutcome::failed("the unreadable profiles file could not be kept aside");
            }
            // Through a synced temporary file: a write cut short must not lose every profile.
            return writeFileAtomically(path, encodeShooterProfiles(profiles), ".tmp");
        },
        [done = std::move(done)](WriteOutcome outcome) {
            if (done) done(outcome.ok);
        });
}

void TrainerHome::_loadShooterProfiles() {
    QPointer<TrainerHome> self(this);
    runFileTask<StoredProfiles>(
        this,
        [path = std::filesystem::path(_shooterProfilesFile()), keeper = _profilesFileKeeper] {
            return readStoredListFile<std::vector<ShooterProfile>>(path, StoreFileKind::profiles, *keeper,
                                                                   decodeShooterProfiles);
        },
        [self](StoredProfiles stored) {
            if (!stored) self->_noticeDamagedFile(profilesFileDamagedText);
            // An empty stored list is ignored like an unreadable one, which leaves the profiles in
            // memory in place.
            if (!self->_mounted || !stored || stored->empty()) return;
            self->_shooterProfiles = std::move(*stored);
            // The loaded list may be shorter than the one it replaces, so the old selection has to
            // be brought into range again.
            self->_selectedProfileIndex =
                int(clampedCatalogueIndex(self->_selectedProfileIndex, self->_shooterProfiles.size()));
            Q_EMIT self->changed();
        });
}

void TrainerHome::_askForSimpleName(const QString& initialText, std::function<void(std::optional<QString>)> done) {
    // The function is copied into the dialog rather than moved, because it is still needed here
    // when the dialog does not open; the caller then gets the same empty answer as for no name.
    if (!SimpleNameDialog::open(qobject_cast<QWidget*>(parent()), initialText, this, done)) done(std::nullopt);
}

void TrainerHome::_addShooterProfile() {
    QPointer<TrainerHome> self(this);
    // The proposed name is the user's to keep, so it is written in the language in force.
    const QString proposal = localizedLiteral(screenWidget(), QStringLiteral("Strzelec")) + QLatin1Char(' ') +
                             QString::number(_shooterProfiles.size() + 1);
    // With two profiles in the list the proposal is "Strzelec 3" before translation. The answer
    // arrives later, so the home is checked again inside the callback.
    _askForSimpleName(proposal, [self](std::optional<QString> answer) {
        if (!self || !self->_mounted || !answer) return;
        const std::string name = trimmedText(answer->toStdString());
        // A name made of blanks is empty after trimming and adds no profile.
        if (name.empty()) return;
        ShooterProfile profile;
        profile.createdAt = recordTimeNow();
        // The id is the tick count of the creation time, so it differs between profiles as long as
        // no two share a tick.
        profile.id = std::to_string(profile.createdAt->time_since_epoch().count());
        profile.name = name;
        self->_shooterProfiles.push_back(std::move(profile));
        self->_selectedProfileIndex = int(self->_shooterProfiles.size()) - 1;
        Q_EMIT self->changed();
        self->_persistShooterProfiles();
    });
}

// The contents are encoded before the task starts, so the file shows the profiles and sessions as
// they were at the call. The status changes only after a successful write, but the function given
// is called either way.
void TrainerHome::_exportProfilesAndHistory(std::function<void()> done) {
    QPointer<TrainerHome> self(this);
    runFileTask<WriteOutcome>(
        this,
        [path = std::filesystem::path(_stageStorageDirectoryPath()) / profilesExchangeFileName(recordTimeNow()),
         contents = encodeProfilesExchange(_shooterProfiles, _sessions)] { return writeFileInPlace(path, contents); },
        [self, done = std::move(done)](WriteOutcome outcome) {
            if (outcome && self->_mounted) {
                self->_statusText = QStringLiteral("eksport profili");
                Q_EMIT self->changed();
            }
            if (done) done();
        });
}

void TrainerHome::_pickJsonFile(std::function<void(std::optional<std::string>)> done) {
    // A picker set on the home takes the place of the file dialog and receives the answer function
    // in its stead.
    if (_jsonFilePicker) {
        _jsonFilePicker(std::move(done));
        return;
    }
    const QString chosen = QFileDialog::getOpenFileName(qobject_cast<QWidget*>(parent()), QString(), QString(),
                                                        QStringLiteral("Profile i historia (*.json)"));
    std::error_code error;
    // A cancelled dialog gives an empty name. The error code keeps the check from throwing, so a
    // path that cannot be examined ends as no choice.
    if (chosen.isEmpty() || !std::filesystem::is_regular_file(chosen.toStdString(), error)) {
        done(std::nullopt);
    } else {
        done(chosen.toStdString());
    }
}

// The function given is called at the end of each branch: nothing picked, nothing decoded,
// profiles not written, or the history write finished. The callback is mutable so that the
// function can be moved on into the file task.
void TrainerHome::_importProfilesAndHistory(std::function<void()> done) {
    QPointer<TrainerHome> self(this);
    _pickJsonFile([self, done = std::move(done)](std::optional<std::string> path) mutable {
        if (!self || !path) {
            if (done) done();
            return;
        }
        runFileTask<std::optional<ProfilesExchange>>(
            self,
            [path = std::filesystem::path(*path)]() -> std::optional<ProfilesExchange> {
                const auto text = readWholeFile(path);
                return text ? decodeProfilesExchange(*text) : std::nullopt;
            },
            [self, done = std::move(done)](std::optional<ProfilesExchange> exchange) {
                if (!exchange || !self->_mounted) {
                    if (done) done();
                    return;
                }
                self->_applyImportedProfiles(std::move(*exchange));
                self->_persistShooterProfiles([self, done](bool written) {
                    if (!written) {
                        if (done) done();
                        return;
                    }
                    // The history write is queued only after the profiles have reached the disk,
                    // and its step completes even when that write fails, so the import still ends.
                    self->_persistSessionHistory()->whenCompleted(self, [done] {
                        if (done) done();
                    });
                });
            });
    });
}

// Imported profiles replace the list, while imported sessions are merged with those in memory. A
// part that is empty in the file leaves its counterpart untouched.
void TrainerHome::_applyImportedProfiles(ProfilesExchange exchange) {
    if (!exchange.profiles.empty()) {
        _shooterProfiles = std::move(exchange.profiles);
        // The old index referred to the replaced list, so the selection returns to the first
        // profile.
        _selectedProfileIndex = 0;
    }
    if (!exchange.sessions.empty()) _sessions = mergedSessionHistory(std::move(exchange.sessions), _sessions);
    _statusText = QStringLiteral("import profili");
    Q_EMIT changed();
}

}  // namespace tarvona
