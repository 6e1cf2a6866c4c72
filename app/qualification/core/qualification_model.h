#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/qualification/core/qualification_course.h"
#include "app/scene/core/arena_session.h"
#include "app/scene/core/arena_shot.h"
#include "app/stage/core/plane_geometry.h"
#include "app/training/core/timer_settings.h"
#include "engine/core/json.h"
#include "engine/core/local_date_time.h"

namespace tarvona {

// The id of a run that starts at the given instant: its microseconds since the
// epoch followed by "_fbi". No two ids issued in one process are alike: when
// the count is not above the last one issued (two runs in one microsecond, or
// the wall clock stepped back), the last count + 1 is taken, so a later run
// never overwrites an earlier run's history file. Thread safe.
std::string issueQualificationId(std::chrono::sys_time<std::chrono::microseconds> startedAt);

// One run of the qualification course: the full course of ten stages, or the
// practice of one stage. A plain object that notifies nobody; its owner drives
// the stage clock, feeds it shots and redraws after every call. Operations
// called in the wrong phase do nothing; times and points that are not finite
// are ignored. Main thread only.
class QualificationModel {
public:
    // practiceStage: the one stage of a practice run (clamped into 0..9), none for
    // the full course. now: the run's start, for its date and id.
    QualificationModel(TrainingTimerSettings settings, double targetScale,
                       std::optional<int> practiceStage = std::nullopt,
                       std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    static constexpr const char* scoringPolicy =
        "2 points inside solid outline; first quota only; extra shots invalidate standard; no overtime grace";

    const TrainingTimerSettings& settings() const { return _settings; }
    double targetScale() const { return _targetScale; }
    std::optional<int> practiceStage() const { return _practiceStage; }
    int stageIndex() const { return _stageIndex; }
    QualificationPhase phase() const { return _phase; }
    // Seconds since the current stage's start signal, within 0..its limit.
    double clock() const { return _clock; }
    const LocalDateTime& startedAt() const { return _startedAt; }
    const std::string& id() const { return _id; }
    // The shots of the current stage; those of an ended stage stay until nextStage.
    const std::vector<ArenaShot>& shots() const { return _shots; }
    // The records of the ended stages in the order they were shot.
    const std::vector<Json>& stageRecords() const { return _stageRecords; }
    bool started() const { return _started; }
    bool proceduresConfirmed() const { return _proceduresConfirmed; }
    void setProceduresConfirmed(bool confirmed) { _proceduresConfirmed = confirmed; }

    // The practice stage when there is one, else the stage of stageIndex.
    int currentIndex() const { return _practiceStage.value_or(_stageIndex); }
    const QualificationStage& stage() const;
    bool active() const { return _phase == QualificationPhase::running; }
    bool practice() const { return _practiceStage.has_value(); }
    // The ended stages' points, and while running the current stage's too.
    int totalPoints() const;
    // Shots beyond the rounds over the ended stages.
    int extras() const;
    // 100 for the full course, else twice the practice stage's rounds.
    int maximumPoints() const;
    // The run's verdict in Polish, as stored with it.
    std::string outcome() const;

    // The start signal (briefing only): the clock starts at 0.
    void beginOnSignal();
    // Brings the clock up to t seconds after the signal (running only, t finite);
    // at the limit the stage ends.
    void advanceTo(double t);
    // A shot at a point of the board in board fractions; source "laser" or
    // "mouse". False when it was refused: not running, at or past the limit, or
    // a point that is not finite. Only the first `rounds` shots can score.
    bool shoot(Point point, const std::string& source);
    // Brings up the next stage (review only).
    void nextStage();
    // Stops a started run that has not ended; a running stage keeps its record.
    void interrupt();

    // The run as a scene session for the history, the provisional record of a
    // running stage included. Every snapshot of one model has the same id.
    ArenaSession snapshot() const;

private:
    Json stageRecord(bool interrupted) const;
    Json provisionalRecord() const;
    Json courseMap(const Json& stages) const;
    void finishStage(bool interrupted = false);
    int currentPoints() const;

    TrainingTimerSettings _settings;
    double _targetScale;
    std::optional<int> _practiceStage;
    int _stageIndex = 0;
    QualificationPhase _phase = QualificationPhase::briefing;
    double _clock = 0;
    LocalDateTime _startedAt;
    std::string _id;
    std::vector<ArenaShot> _shots;
    std::vector<Json> _stageRecords;
    bool _started = false;
    bool _proceduresConfirmed = false;
};

}  // namespace tarvona
