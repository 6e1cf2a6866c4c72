// Saving the builder's stage as a new stage, deleting stages and marking favourites.
#include <QPointer>
#include <filesystem>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/laser_tuning_store.h"
#include "app/l10n/translated_literals.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/stage_file.h"
#include "app/stage/core/stage_names.h"
#include "app/ui/notification_bar.h"
#include "app/ui/simple_name_dialog.h"
#include "app/main/trainer_home.h"
#include "app/training/target_zoom.h"
#include "engine/core/file_store.h"
#include "engine/core/text_units.h"

namespace tarvona {

// The text is given in Polish and put into the language of the bar. Without a mounted home or a
// bar the notice is dropped.
void TrainerHome::showNotice(const char* polishText) {
    if (!_mounted) return;
    if (NotificationBar* bar = notificationBar()) bar->show(localizedLiteral(bar, QString::fromUtf8(polishText)));
}

void TrainerHome::tellStageFileWriteFailure() {
    if (!_mounted) return;
    if (NotificationBar* bar = notificationBar()) {
        bar->show(QString::fromUtf8(speaksPolish(bar) ? stageFileWriteFailureText : stageFileWriteFailureEnglish));
    }
}

// done runs whether the write succeeded or not, but not after the home has been destroyed.
void TrainerHome::persistStagesTellingFailure(std::function<void()> done) {
    QPointer<TrainerHome> self(this);
    _persistSavedStageConfigurations([self, done = std::move(done)](WriteOutcome outcome) {
        if (!self) return;
        if (!outcome) self->tellStageFileWriteFailure();
        if (done) done();
    });
}

void TrainerHome::_toggleSceneReview(const std::string& key) {
    // Changes are made on a copy, which replaces the marks in memory only once the file is
    // written; after a failure both still hold the old marks.
    std::set<std::string> marks = _sceneReviewMarks;
    // erase returns 0 when the key was absent, and only then is it inserted, so the same call sets
    // and clears a mark.
    if (!marks.erase(key)) marks.insert(key);
    // A marks file found unreadable at the start is kept aside, never overwritten.
    const bool written = _sceneReviewFileKeeper->keepAsideBeforeWrite() &&
                         writeFileAtomically(_sceneReviewFile(), encodeReviewMarks(marks));
    if (!written) {
        showNotice(sceneReviewFailureText);
        return;
    }
    _sceneReviewMarks = std::move(marks);
    // The favourite flags of the stages are set again from the marks, which are what was stored.
    markFavorites(_stages, _sceneReviewMarks);
    Q_EMIT changed();
}

void TrainerHome::_askForStageName(std::function<void(std::optional<QString>)> done) {
    NameDialogForm form;
    form.title = QStringLiteral("Zapisz stage");
    form.fieldLabel = QStringLiteral("Nazwa konfiguracji");
    form.hint = QStringLiteral("np. IPSC rozgrzewka 15 m");
    form.confirmLabel = QStringLiteral("ZAPISZ");
    // With four stages the proposal is "Stage 5".
    const QString proposal = QStringLiteral("Stage ") + QString::number(_stages.size() + 1);
    // A dialog that cannot be opened counts as a cancelled one.
    if (!SimpleNameDialog::open(screenWidget(), form, proposal, this, done)) done(std::nullopt);
}

// Asks for a name, stores the zoom, then the picture settings, and adds the stage last, so a
// failure on the way leaves the list unchanged. done runs only after the stage was added and the
// write of the list has ended, not on a cancel or an earlier failure.
void TrainerHome::_saveCurrentStageConfiguration(std::function<void()> done) {
    QPointer<TrainerHome> self(this);
    _askForStageName([self, done = std::move(done)](std::optional<QString> answer) mutable {
        if (!self || !self->_mounted || !answer) return;
        const std::string name = trimmedText(answer->toStdString());
        if (name.empty()) return;
        // The limit counts UTF-16 units, so a character beyond the basic plane, such as most
        // emoji, counts as two.
        if (utf16Length(name) > maximumStageNameUnits) {
            self->_sceneTransferMessage(QString::fromUtf8(stageNameTooLongText));
            return;
        }
        // The proposed name, not the typed one, names the stage and forms the key of its settings,
        // so the two cannot differ.
        const std::string candidate = proposedSavedStageName(name, self->_stages);
        // The scenario is copied now; edits made while the two saves are under way do not reach
        // the new stage.
        StageConfiguration stage =
            self->_activeScenario().copyWith({.category = "CUSTOM", .favorite = false, .name = candidate});
        stage.builtIn = false;
        const std::string sceneKey = "legacy:" + candidate;

        // The new stage keeps the scale and the picture of the stage it was built on.
        auto fail = [self] { self->showNotice(newStageSettingsFailureText); };
        auto add = [self, stage = std::move(stage), sceneKey, done = std::move(done)]() mutable {
            self->_stages.push_back(std::move(stage));
            // The new stage was appended, so the last index selects it.
            self->_selectedStageIndex = std::int64_t(self->_stages.size()) - 1;
            self->_panelSection = PanelSectionId::savedStages;
            Q_EMIT self->changed();
            self->_closeLaserTuning();
            LaserTuningStore::activate(QString::fromStdString(sceneKey));
            self->persistStagesTellingFailure(std::move(done));
        };
        self->zoomStore().save(
            sceneKey, self->_targetZoom(),
            [self, sceneKey, fail, add = std::move(add)](WriteOutcome zoomSaved) mutable {
                if (!self) return;
                if (!zoomSaved) {
                    fail();
                    return;
                }
                CameraCalibration::instance().saveVisualSettingsForScene(
                    QString::fromStdString(sceneKey),
                    [self, fail, add = std::move(add)](WriteOutcome pictureSaved) mutable {
                        if (!self || !self->_mounted) return;
                        if (!pictureSaved) {
                            fail();
                            return;
                        }
                        add();
                    });
            });
    });
}

void TrainerHome::_deleteStageConfiguration(std::int64_t index, std::function<void()> done) {
    // The last remaining stage cannot be deleted.
    if (_stages.size() <= 1) return;
    const std::size_t removed = clampedCatalogueIndex(index, _stages.size());
    // Both indexes are clamped before the erase, so the comparison below works on real positions
    // in the old list.
    const std::size_t selected = clampedCatalogueIndex(_selectedStageIndex, _stages.size());
    _stages.erase(_stages.begin() + std::ptrdiff_t(removed));
    // The active stage stays the same stage when one listed before it goes.
    if (removed < selected) _selectedStageIndex = std::int64_t(selected) - 1;
    Q_EMIT changed();
    persistStagesTellingFailure(std::move(done));
}

void TrainerHome::_toggleStageFavorite(std::int64_t index, std::function<void()> done) {
    // The mark is kept by the stage's name, not its position, so deleting another stage does not
    // shift it.
    _toggleSceneReview(favoriteKey(catalogueEntry(_stages, index).name));
    persistStagesTellingFailure(std::move(done));
}

}  // namespace tarvona
