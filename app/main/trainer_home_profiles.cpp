#include <QPointer>
#include <filesystem>

#include "app/main/core/catalogue_entry.h"
#include "app/main/core/stored_list_file.h"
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

void TrainerHome::_selectShooterProfile(std::int64_t index) {
    _selectedProfileIndex = int(clampedCatalogueIndex(index, _shooterProfiles.size()));
    Q_EMIT changed();
}

void TrainerHome::_persistShooterProfiles(std::function<void(bool written)> done) {
    runFileTask<WriteOutcome>(
        this,
        [profiles = _shooterProfiles, path = std::filesystem::path(_shooterProfilesFile()),
         keeper = _profilesFileKeeper] {
            if (!keeper->keepAsideBeforeWrite()) {
                return WriteOutcome::failed("the unreadable profiles file could not be kept aside");
            }
            return writeFileInPlace(path, encodeShooterProfiles(profiles));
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
            return readStoredListFile<std::vector<ShooterProfile>>(path, *keeper, decodeShooterProfiles);
        },
        [self](StoredProfiles stored) {
            if (!self->_mounted || !stored || stored->empty()) return;
            self->_shooterProfiles = std::move(*stored);
            self->_selectedProfileIndex =
                int(clampedCatalogueIndex(self->_selectedProfileIndex, self->_shooterProfiles.size()));
            Q_EMIT self->changed();
        });
}

}  // namespace tarvona
