// Sharing stages: a stored stage exported as a scene package, and a package
// imported into the library as a new stage.
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <filesystem>
#include <system_error>

#include "app/calibration/camera_calibration.h"
#include "app/l10n/scene_package_translators.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/stage_names.h"
#include "app/ui/notification_bar.h"
#include "app/main/scene_package/scene_package_codec.h"
#include "app/main/scene_package/scene_package_file_name.h"
#include "app/main/scene_transfer_dialogs.h"
#include "app/main/trainer_home.h"
#include "engine/core/file_store.h"
#include "engine/file_tasks.h"

namespace tarvona {

namespace {

const char* const preparingText = "Przygotowywanie paczki sceny…";
const char* const exportFailureText =
    "Nie udało się zapisać paczki. Sprawdź dostęp do obrazów i wybranego folderu.";
const char* const importFailureText =
    "Nie udało się zaimportować sceny. Sprawdź plik i wolne miejsce na dysku. Biblioteka nie została zmieniona.";
const QString packageFilter = QStringLiteral("Sceny TarvonaSystem (*.tvscene)");

// One export or import. Every way out of the flow drops the last hold on it,
// which frees the home for the next transfer and runs done.
struct SceneTransfer {
    QPointer<TrainerHome> home;
    std::function<void()> done;
    ~SceneTransfer() {
        // The flag is cleared before done runs, so done may itself start the next transfer.
        if (home) home->_sceneTransferBusy = false;
        if (done) done();
    }
};

// What an import has put in place before it is committed. Unless it is
// committed, dropping the last hold removes the stored picture settings and the
// package's folder again; failures of that clean-up are ignored.
struct InstalledScenePackage {
    std::filesystem::path directory;
    // Empty as long as no picture settings have been handed to the store, in which case there are
    // none to remove.
    std::optional<QString> storedSettingsKey;
    // Set only after the stage list that refers to the folder has been written.
    bool committed = false;
    ~InstalledScenePackage() {
        if (committed) return;
        if (storedSettingsKey) CameraCalibration::instance().visualSettingsStore().remove(*storedSettingsKey);
        // The folder is copied into the task, because this object is already gone when the task
        // runs. The error_code form of remove_all reports a failure without throwing.
        postFileTask([directory = directory] {
            std::error_code ignored;
            std::filesystem::remove_all(directory, ignored);
        });
    }
};

// The caller checks _sceneTransferBusy first. With two transfers at once, the first to end would
// clear the flag for the other.
std::shared_ptr<SceneTransfer> startSceneTransfer(TrainerHome* home, std::function<void()> done) {
    home->_sceneTransferBusy = true;
    auto transfer = std::make_shared<SceneTransfer>();
    transfer->home = home;
    transfer->done = std::move(done);
    return transfer;
}

// The same form of key that _saveCurrentStageConfiguration uses, so an export finds the settings
// saved with a stage.
QString pictureSettingsKey(const std::string& stageName) {
    return QStringLiteral("legacy:") + QString::fromStdString(stageName);
}

// A format error carries its own message for the user; other failures get the general text of the
// export or the import.
QString failureText(const ScenePackageFailure& failure, const char* otherwise) {
    return failure.formatError ? QString::fromStdString(failure.message) : QString::fromUtf8(otherwise);
}

// The package's stage name as the import offers it: scene must be an object
// whose name is a text of at most 160 characters. Throws ScenePackageFormatError.
std::string packageStageName(const Json& package) {
    // Stands for a missing entry, so that absence goes through the same check as a value of the
    // wrong kind. It is static because references to it are passed around.
    static const Json absent;
    const auto scene = package.find("scene");
    const Json& object = ScenePackageCodec::_map(scene != package.end() ? *scene : absent);
    const auto name = object.find("name");
    return ScenePackageCodec::_text(name != object.end() ? *name : absent, SceneImportDialog::maximumNameLength);
}

}  // namespace

// Built anew from the home's current lists at each call, so backgrounds and target types from an
// earlier import are included.
ScenePackageCatalog TrainerHome::_scenePackageCatalog() const {
    ScenePackageCatalog catalog = ScenePackageCatalog::of(_backgrounds, _targetTypes);
    catalog.distances = _distances;
    return catalog;
}

void TrainerHome::_sceneTransferMessage(const QString& text) {
    if (!_mounted) return;
    if (NotificationBar* bar = notificationBar()) bar->show(displayedScenePackageMessage(bar, text));
}

// A picker set on the home replaces the system dialog and then answers through done itself. With
// the dialog, done is called before this method returns, and an empty choice means cancelled.
void TrainerHome::_chooseScenePackageSaveLocation(const QString& suggestedName,
                                                  std::function<void(std::optional<std::string>)> done) {
    if (_scenePackageSaveLocationPicker) {
        _scenePackageSaveLocationPicker(suggestedName, std::move(done));
        return;
    }
    const QString chosen = QFileDialog::getSaveFileName(screenWidget(), QString(),
                                                        QDir::home().filePath(suggestedName), packageFilter);
    done(chosen.isEmpty() ? std::nullopt : std::optional(chosen.toStdString()));
}

void TrainerHome::_pickScenePackageFile(std::function<void(std::optional<std::string>)> done) {
    if (_scenePackageFilePicker) {
        _scenePackageFilePicker(std::move(done));
        return;
    }
    // No start folder is given here, unlike the save dialog, which proposes a file in the home
    // folder.
    const QString chosen = QFileDialog::getOpenFileName(screenWidget(), QString(), QString(), packageFilter);
    done(chosen.isEmpty() ? std::nullopt : std::optional(chosen.toStdString()));
}

// Does nothing while another transfer is under way or when there are no stages; done is not run
// then. Otherwise done runs when the last callback holding transfer is released, whichever way the
// export ends.
void TrainerHome::_exportTrainingLibrary(std::function<void()> done) {
    if (_sceneTransferBusy || _stages.empty()) return;
    auto transfer = startSceneTransfer(this, std::move(done));
    QPointer<TrainerHome> self(this);
    SceneExportDialog::open(screenWidget(), _stages, _selectedStageIndex, this,
                            [self, transfer](std::optional<std::int64_t> index) {
                                if (!index || !self || !self->_mounted) return;
                                // The index is looked up in the list as it stands when the dialog
                                // answers, and the stage found is passed on by value.
                                self->exportStage(catalogueEntry(self->_stages, *index), transfer);
                            });
}

// Asks for a path, loads the picture settings, encodes the package and writes the file, each step
// in the callback of the one before. transfer is never read; it is captured by every callback just
// to keep the transfer open until the chain ends.
void TrainerHome::exportStage(StageConfiguration stage, std::shared_ptr<void> transfer) {
    const QString suggested = suggestedScenePackageFileName(QString::fromStdString(stage.name));
    QPointer<TrainerHome> self(this);
    _chooseScenePackageSaveLocation(suggested, [self, transfer, stage](std::optional<std::string> path) {
        // A cancelled choice ends the export silently; letting go of transfer is all the clean-up
        // it needs.
        if (!path || !self || !self->_mounted) return;
        self->_sceneTransferMessage(QString::fromUtf8(preparingText));
        CameraCalibration::instance().visualSettingsStore().load(
            pictureSettingsKey(stage.name), [self, transfer, stage, path](std::optional<SceneVisualSettings> settings) {
                // The settings may be empty; they go to the encoder as they are, and the export
                // continues.
                if (!self) return;
                ScenePackageCodec::encode(
                    stage, self->_scenePackageCatalog(), settings, self,
                    [self, transfer, name = stage.name, path](ScenePackageResult<QByteArray> encoded) {
                        if (const auto* failure = std::get_if<ScenePackageFailure>(&encoded)) {
                            self->_sceneTransferMessage(failureText(*failure, exportFailureText));
                            return;
                        }
                        runFileTask<WriteOutcome>(
                            self,
                            [bytes = std::get<QByteArray>(std::move(encoded)), path = *path] {
                                // The view points into bytes, which the task owns, so the data
                                // stays valid throughout the write.
                                return writeFileAtomically(path, std::string_view(bytes.constData(), bytes.size()));
                            },
                            [self, transfer, name, path](WriteOutcome written) {
                                // The stage list is not touched by an export, so a failed write
                                // needs only a message.
                                if (!written) {
                                    self->_sceneTransferMessage(QString::fromUtf8(exportFailureText));
                                    return;
                                }
                                self->_sceneTransferMessage(QStringLiteral("Zapisano scenę „") +
                                                            QString::fromStdString(name) + QStringLiteral("”: ") +
                                                            QString::fromStdString(*path) +
                                                            QStringLiteral(". Ten plik możesz wysłać innej osobie."));
                            });
                    });
            });
    });
}

// Picks a file, reads it, checks its stage name, asks for the final name and installs the package.
// As in the export, the captured transfer keeps the home busy, and each early return ends the
// transfer by releasing it.
void TrainerHome::_importTrainingLibrary(std::function<void()> done) {
    if (_sceneTransferBusy) return;
    auto transfer = startSceneTransfer(this, std::move(done));
    QPointer<TrainerHome> self(this);
    _pickScenePackageFile([self, transfer](std::optional<std::string> path) {
        if (!path || !self) return;
        ScenePackageCodec::read(*path, self, [self, transfer](ScenePackageResult<Json> read) {
            if (const auto* failure = std::get_if<ScenePackageFailure>(&read)) {
                self->_sceneTransferMessage(failureText(*failure, importFailureText));
                return;
            }
            Json package = std::get<Json>(std::move(read));
            std::string name;
            // The name is checked before the dialog opens. The exception is caught inside the
            // callback and turned into a message, so it does not leave the callback.
            try {
                name = packageStageName(package);
            } catch (const ScenePackageFormatError& error) {
                self->_sceneTransferMessage(QString::fromStdString(error.what()));
                return;
            }
            // The dialog gets both names: the one in the package and a proposal worked out against
            // the stages of the library.
            const std::string proposal = proposedImportedStageName(name, self->_stages);
            if (!self->_mounted) return;
            // The package is shared between copies of the dialog's callback, so the whole JSON
            // tree is not copied with each of them.
            auto shared = std::make_shared<const Json>(std::move(package));
            SceneImportDialog::open(self->screenWidget(), QString::fromStdString(name),
                                    QString::fromStdString(proposal), self->_stages, self,
                                    [self, transfer, shared](std::optional<QString> chosen) {
                                        if (!chosen || !self || !self->_mounted) return;
                                        self->installScenePackage(*shared, chosen->toStdString(), transfer);
                                    });
        });
    });
}

// The codec puts the package's files in place first; then come the picture settings, then the
// stage file, and only then the lists in memory. Everything before the commit is undone by
// InstalledScenePackage when its last holder lets go.
void TrainerHome::installScenePackage(const Json& package, const std::string& name, std::shared_ptr<void> transfer) {
    QPointer<TrainerHome> self(this);
    ScenePackageCodec::install(
        package, _scenePackageCatalog(), _stageStorageDirectoryPath(), name, this,
        [self, transfer, name](ScenePackageResult<ImportedScenePackage> installed) {
            if (const auto* failure = std::get_if<ScenePackageFailure>(&installed)) {
                self->_sceneTransferMessage(failureText(*failure, importFailureText));
                return;
            }
            ImportedScenePackage imported = std::get<ImportedScenePackage>(std::move(installed));
            // Made as soon as the folder exists, so that each later failure removes it without
            // code of its own.
            auto placed = std::make_shared<InstalledScenePackage>();
            placed->directory = imported.directory;

            // The new lists, built from the home's lists as they are now.
            auto backgrounds = self->_backgrounds;
            backgrounds.push_back(imported.background);
            auto targetTypes = self->_targetTypes;
            targetTypes.insert(targetTypes.end(), imported.targetTypes.begin(), imported.targetTypes.end());
            auto stages = self->_stages;
            // An imported stage starts without the favourite flag, whatever the package says.
            stages.push_back(imported.configuration.copyWith({.favorite = false}));

            // Everything is captured by copy, because this may run long after the method has
            // returned. Holding placed and transfer here also puts off the clean-up and the end of
            // the transfer until the write is over.
            auto writeStages = [self, transfer, placed, name, backgrounds, targetTypes, stages] {
                self->_writeStageConfigurations(
                    backgrounds, targetTypes, stages,
                    [self, transfer, placed, name, backgrounds, targetTypes, stages](WriteOutcome written) {
                        // The home's own lists have not been touched yet, so after a failed write
                        // the library in memory is as before.
                        if (!written) {
                            self->_sceneTransferMessage(QString::fromUtf8(importFailureText));
                            return;
                        }
                        if (!self->_mounted) return;
                        // The three lists are replaced together and before the changed signal,
                        // since the new stage depends on the new background and target types.
                        self->_backgrounds = backgrounds;
                        self->_targetTypes = targetTypes;
                        self->_stages = stages;
                        self->_statusText = QStringLiteral("zaimportowano scenę");
                        // From here on the folder and the settings belong to the library, and
                        // dropping placed no longer removes them.
                        placed->committed = true;
                        Q_EMIT self->changed();
                        self->_sceneTransferMessage(
                            QStringLiteral("Dodano scenę „") + QString::fromStdString(name) +
                            QStringLiteral("”. Wybierz ją w Moje stage lub z listy scenariuszy. Plik .tvscene "
                                           "możesz już przenieść lub usunąć."));
                    });
            };
            // A package without picture settings skips the store, and storedSettingsKey stays
            // empty.
            if (!imported.visualSettings) return writeStages();
            // The key is noted before the update is asked for, so an update that fails is cleaned
            // up as well.
            placed->storedSettingsKey = pictureSettingsKey(name);
            CameraCalibration::instance().visualSettingsStore().update(
                *placed->storedSettingsKey, imported.visualSettings,
                [self, placed, writeStages](WriteOutcome stored) {
                    if (!self) return;
                    // The stage file has not been written at this point; returning drops placed,
                    // which removes the folder and the settings entry.
                    if (!stored) {
                        self->_sceneTransferMessage(QString::fromUtf8(importFailureText));
                        return;
                    }
                    writeStages();
                });
        });
}

}  // namespace tarvona
