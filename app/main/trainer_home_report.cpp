// The HTML report of the newest session, written into the storage root.
#include <QPointer>

#include "app/l10n/app_language.h"
#include "app/stage/core/session_report_html.h"
#include "app/main/trainer_home.h"
#include "engine/file_tasks.h"

namespace tarvona {

// The front of _sessions is taken as the newest session. Only when nothing is stored is a record
// put together from the state on the stage, and without shots there is nothing to report.
std::optional<SessionRecord> TrainerHome::_latestReportedSession() const {
    if (!_sessions.empty()) return _sessions.front();
    if (_shots.empty()) return std::nullopt;
    // The run on the stage, shown as finished without being stored.
    SessionRecord record;
    // One reading of the clock gives both the id and finishedAt, so the two agree.
    const RecordTime now = recordTimeNow();
    record.id = recordTimeText(now);
    record.status = "complete";
    record.scenarioName = _activeScenario().name;
    record.shooterName = _selectedShooter().name;
    record.finishedAt = now;
    record.totalTime = _elapsed();
    record.score = _score;
    // Copied back to front: shots held as C, B, A enter the record as A, B, C.
    record.shots.assign(_shots.rbegin(), _shots.rend());
    return record;
}

void TrainerHome::_exportLatestSessionReport(std::function<void()> done) {
    const std::optional<SessionRecord> record = _latestReportedSession();
    if (!record) {
        if (done) done();
        return;
    }
    const bool english = AppLanguage::selected().languageCode() == QLatin1String("en");
    // The coach texts, the folder and the language are worked out here and copied into the task,
    // so the writing job reads no member of the home.
    const SessionReportCoachTexts coach = _sessionReportCoach(*record, _sessions, english);
    QPointer<TrainerHome> self(this);
    runFileTask<WriteOutcome>(
        this,
        [root = std::filesystem::path(_stageStorageDirectoryPath()), record = *record, coach,
         language = english ? ReportLanguage::english : ReportLanguage::polish] {
            return writeSessionReport(root, record, coach, language, recordTimeNow()).outcome;
        },
        [self, done = std::move(done)](WriteOutcome outcome) {
            // A failed write leaves the status text as it was; done runs after either outcome.
            if (outcome && self->_mounted) {
                self->_statusText = QStringLiteral("raport zapisany");
                Q_EMIT self->changed();
            }
            if (done) done();
        });
}

}  // namespace tarvona
