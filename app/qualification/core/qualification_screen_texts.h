#pragma once

#include <optional>
#include <string>

#include "app/qualification/core/qualification_course.h"
#include "app/scene/core/arena_session.h"

namespace tarvona {

// Where the start sequence of the course screen stands, as its status line reads it.
enum class QualificationSignal { none, voice, waiting, signaling };

// What the status line of the course screen is made from.
struct QualificationStatusInput {
    QualificationSignal signal = QualificationSignal::none;
    QualificationPhase phase = QualificationPhase::briefing;
    bool moving = false;
    double clock = 0;            // the stage clock, seconds
    int limit = 0;               // the stage's limit, seconds
    int lastRecordPoints = 0;    // the points of the last ended stage
    std::string outcome;         // the run's verdict
    std::string distanceLabel;   // the stage's distance
};

// The status line, as written: the start sequence first, then the run's phase
// ("STRZELAJ • 4.2 s" while running, the time left never below 0.0).
std::string qualificationStatusText(const QualificationStatusInput& input);

// "SERIA 3 / 10" ("SERIES" in English) for the stage index 2.
std::string qualificationSeriesText(int stageIndex, bool english);
// The stage's distance label, then " • trening 110%" for a scale that is not 1.
std::string qualificationDistanceText(const std::string& distanceLabel, double targetScale, bool english);
// "6 strzałów  •  8 sekund" ("shots", "seconds" in English).
std::string qualificationRoundsText(int rounds, int limit, bool english);
// "RUNDA 2/3" ("ROUND" in English).
std::string qualificationRoundText(int round, int rounds, bool english);

// A row of the course's history: "96/100 pkt • PEŁNY KURS", the maximum 100
// when the session has no course map or no "maximumPoints" in it.
std::string qualificationHistoryTitle(const ArenaSession& session);
// "2026-12-14 18:30:05 • ukończony" ("nieukończony" unless complete).
std::string qualificationHistorySubtitle(const ArenaSession& session);

}  // namespace tarvona
