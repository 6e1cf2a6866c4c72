#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene/core/arena_session.h"
#include "app/scene/core/arena_shot.h"
#include "engine/core/json.h"
#include "engine/core/local_date_time.h"

namespace tarvona {

// One stage record of a stored qualification run, as the report shows it.
struct QualificationReportStage {
    int index = 0;
    int yards = 0;
    int rounds = 0;
    int limit = 0;
    std::string instruction;
    int points = 0;
    int missing = 0;
    int extra = 0;
    bool interrupted = false;
    std::vector<ArenaShot> shots;  // with the stage's own clock times
};

// What the report reads of a qualification run's session and its course map.
// The map comes from a history file: a value of the wrong type reads as absent
// (a number as 0, a flag as false), a record or shot that cannot be read is left
// out, and nothing throws.
struct QualificationReportFacts {
    bool practice = false;
    // The course's target scale; 1 when absent, NaN when stored but not a number
    // (a scale that was not a number is stored as null).
    double scale = 1;
    bool complete = false;
    int extras = 0;
    int total = 0;
    int maximumPoints = 0;
    bool proceduresConfirmed = false;
    std::optional<double> shooterDistanceMeters;
    std::optional<double> imageWidthMeters;
    std::vector<QualificationReportStage> stages;

    static QualificationReportFacts of(const ArenaSession& session);
};

// The report's verdict: a Polish key of the string table and, for a changed
// scale that is a number, its percentage.
struct QualificationReportVerdict {
    std::string polish;
    std::optional<int> percent;

    friend bool operator==(const QualificationReportVerdict&, const QualificationReportVerdict&) = default;
};

QualificationReportVerdict qualificationReportVerdict(const QualificationReportFacts& facts);

// "Seria 1 • 3 yd • 10/12 pkt"
std::string qualificationStageTitle(const QualificationReportStage& stage);
// "6/6 strzałów • limit 6 s • brak: 0 • nadmiar: 0", then " • przerwana" for an interrupted stage.
std::string qualificationStageSubtitle(const QualificationReportStage& stage);

// The three parts of a shot's row: "#2", "1.45 s   •   +0.62 s" and "2 pkt"
// ("pierwszy strzał" for a shot without a split, "NADMIAR • 0 pkt" beyond the rounds).
struct QualificationShotRow {
    std::string leading;
    std::string title;
    std::string trailing;
};

QualificationShotRow qualificationShotRow(const ArenaShot& shot, int rounds);

// "2026-12-18 07:15:42": the date and the time to whole seconds.
std::string qualificationStartText(const LocalDateTime& startedAt);

}  // namespace tarvona
