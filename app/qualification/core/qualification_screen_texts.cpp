/*
 * Builds the texts of the course screen and its history rows from plain values, with no widgets
 * and no state of its own. The status line goes by priority: a start sequence in progress hides
 * the run's phase, and a phase other than briefing hides the texts about moving and getting ready.
 * Functions that take an english flag choose their words on every call, while the status line and
 * the history rows have a single wording. The history rows read an ArenaSession and share the
 * report's start time format.
 */
#include "app/qualification/core/qualification_screen_texts.h"

#include <algorithm>
#include <cmath>

#include "app/qualification/core/qualification_report_texts.h"
#include "engine/core/checked_convert.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

std::string qualificationStatusText(const QualificationStatusInput& input) {
    switch (input.signal) {
        case QualificationSignal::voice: return "STRZELEC GOTÓW?";
        case QualificationSignal::waiting: return "OCZEKIWANIE NA SYGNAŁ";
        case QualificationSignal::signaling: return "START";
        case QualificationSignal::none: break;
    }
    switch (input.phase) {
        case QualificationPhase::running: {
            // A negative limit counts as 0, which keeps the bounds of std::clamp in order. With a
            // limit of 6, a clock of 7 shows 0.0 and a clock of -1 shows 6.0.
            const double limit = std::max(0, input.limit);
            // A clock that is not a number shows the whole limit.
            const double left = std::isfinite(input.clock) ? std::clamp(limit - input.clock, 0.0, limit) : limit;
            return "STRZELAJ • " + fixedDecimalText(left, 1) + " s";
        }
        case QualificationPhase::review:
            return "SERIA ZAKOŃCZONA • " + std::to_string(input.lastRecordPoints) + " pkt";
        case QualificationPhase::complete:
        case QualificationPhase::interrupted: return input.outcome;
        case QualificationPhase::briefing: break;
    }
    if (input.moving) return "ZMIANA DYSTANSU…";
    return "PRZYGOTUJ SIĘ • " + input.distanceLabel;
}

std::string qualificationSeriesText(int stageIndex, bool english) {
    // The sum is made in long long, so even the largest int index cannot overflow.
    return std::string(english ? "SERIES" : "SERIA") + " " + std::to_string(stageIndex + 1LL) + " / 10";
}

std::string qualificationDistanceText(const std::string& distanceLabel, double targetScale, bool english) {
    // NaN also differs from 1, so the finite test is what keeps it from reaching the percentage.
    if (targetScale == 1.0 || !std::isfinite(targetScale)) return distanceLabel;
    return distanceLabel + " • " + (english ? "training" : "trening") + " " +
           std::to_string(clampRound<int>(targetScale * 100)) + "%";
}

std::string qualificationRoundsText(int rounds, int limit, bool english) {
    return std::to_string(rounds) + " " + (english ? "shots" : "strzałów") + "  •  " + std::to_string(limit) + " " +
           (english ? "seconds" : "sekund");
}

std::string qualificationRoundText(int round, int rounds, bool english) {
    return std::string(english ? "ROUND" : "RUNDA") + " " + std::to_string(round) + "/" + std::to_string(rounds);
}

std::string qualificationHistoryTitle(const ArenaSession& session) {
    long long maximum = 100;
    if (const auto& course = session.course(); course && course->is_object()) {
        const auto found = course->find("maximumPoints");
        // A stored maximum that is not a number leaves the 100 in place.
        if (found != course->end() && found->is_number()) maximum = clampTruncate<long long>(found->get<double>());
    }
    return std::to_string(session.totalPoints()) + "/" + std::to_string(maximum) + " pkt • " + session.modeLabel();
}

std::string qualificationHistorySubtitle(const ArenaSession& session) {
    return qualificationStartText(session.startedAt()) + " • " +
           (session.status() == "complete" ? "ukończony" : "nieukończony");
}

}  // namespace tarvona
