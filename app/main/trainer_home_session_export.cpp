/*
 * Writes the session history to a CSV file in the stage storage directory and reports the outcome
 * as status text or in the notification bar.
 */
#include <QPointer>
#include <QWidget>
#include <filesystem>

#include "app/l10n/translated_literals.h"
#include "app/stage/core/session_csv.h"
#include "app/ui/notification_bar.h"
#include "app/main/trainer_home.h"
#include "engine/core/file_store.h"
#include "engine/file_tasks.h"

namespace tarvona {

void TrainerHome::_exportSessionHistory(std::function<void()> done) {
    const bool english = !speaksPolish(screenWidget());
    QPointer<TrainerHome> self(this);
    runFileTask<WriteOutcome>(
        this,
        [path = std::filesystem::path(_stageStorageDirectoryPath()) / sessionCsvFileName(recordTimeNow()),
         contents = sessionHistoryCsv(_sessions, english)] { return writeFileAtomically(path, contents, ".tmp"); },
        [self, done = std::move(done)](WriteOutcome outcome) {
            if (self->_mounted) {
                if (outcome) {
                    self->_statusText = QStringLiteral("eksport CSV");
                    Q_EMIT self->changed();
                } else if (NotificationBar* bar = self->notificationBar()) {
                    bar->show(QString::fromUtf8(speaksPolish(bar) ? csvExportFailureText : csvExportFailureEnglish));
                }
            }
            // Called after success, after failure and when the home is no longer mounted, so a
            // waiting caller can go on.
            if (done) done();
        });
}

}  // namespace tarvona
