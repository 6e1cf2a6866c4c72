/*
 * Pins down the short texts of the qualification screen and its history rows as literal Polish and
 * English strings. The status line is driven by a table of changes to one base input, the briefing
 * texts by direct calls, and the history texts by sessions from a shared helper. Strings are
 * compared whole, so a changed bullet, double space or ellipsis character fails a case.
 */
#include "app/qualification/core/qualification_screen_texts.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvona {
namespace {

TEST(QualificationScreenTexts, TheStatusLineFollowsTheSignalThenThePhase) {
    // With a limit of 6 and a clock of 2.5, the running text must show the remaining 3.5 s. The
    // outcome and the distance label reach the text unchanged.
    const QualificationStatusInput base{.clock = 2.5,
                                        .limit = 6,
                                        .lastRecordPoints = 10,
                                        .outcome = "PRZERWANO",
                                        .distanceLabel = "3 yd / 2.74 m"};
    struct Case {
        QualificationSignal signal;
        QualificationPhase phase;
        bool moving;
        double clock;
        std::string expected;
    };
    // NaN compares false with everything, so whether a clamp catches it depends on how its
    // comparison is written. The expected result is the full limit, the same as for a clock of 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first three rows pair a signal with a phase that has a text of its own, so they fail if
    // the phase is looked at first. Without a signal, the two briefing rows differ only in moving,
    // which alone picks between their texts.
    const Case cases[] = {
        {QualificationSignal::voice, QualificationPhase::running, false, 2.5, "STRZELEC GOTÓW?"},
        {QualificationSignal::waiting, QualificationPhase::briefing, true, 0, "OCZEKIWANIE NA SYGNAŁ"},
        {QualificationSignal::signaling, QualificationPhase::review, false, 0, "START"},
        {QualificationSignal::none, QualificationPhase::running, false, 2.5, "STRZELAJ • 3.5 s"},
        {QualificationSignal::none, QualificationPhase::running, false, 0, "STRZELAJ • 6.0 s"},
        // Past the limit the count stops at zero; it never turns negative.
        {QualificationSignal::none, QualificationPhase::running, false, 6.04, "STRZELAJ • 0.0 s"},
        {QualificationSignal::none, QualificationPhase::running, false, 40, "STRZELAJ • 0.0 s"},
        {QualificationSignal::none, QualificationPhase::running, false, nan, "STRZELAJ • 6.0 s"},
        {QualificationSignal::none, QualificationPhase::review, false, 6, "SERIA ZAKOŃCZONA • 10 pkt"},
        {QualificationSignal::none, QualificationPhase::complete, false, 6, "PRZERWANO"},
        {QualificationSignal::none, QualificationPhase::interrupted, false, 6, "PRZERWANO"},
        {QualificationSignal::none, QualificationPhase::briefing, true, 0, "ZMIANA DYSTANSU…"},
        {QualificationSignal::none, QualificationPhase::briefing, false, 0, "PRZYGOTUJ SIĘ • 3 yd / 2.74 m"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row keeps one case's signal, phase or clock from leaking into the
        // next.
        QualificationStatusInput input = base;
        input.signal = c.signal;
        input.phase = c.phase;
        input.moving = c.moving;
        input.clock = c.clock;
        EXPECT_EQ(qualificationStatusText(input), c.expected) << c.expected;
    }
}

TEST(QualificationScreenTexts, BriefingLinesInBothLanguagesAndTheTrainingScale) {
    // The series argument counts from zero, so 2 reads as 3 and 9 as 10. The round argument
    // further down counts from one and is shown as given.
    EXPECT_EQ(qualificationSeriesText(2, false), "SERIA 3 / 10");
    EXPECT_EQ(qualificationSeriesText(9, true), "SERIES 10 / 10");
    // A scale of exactly 1.0 adds no suffix. Other scales appear as whole percentages, so 0.85
    // becomes 85%.
    EXPECT_EQ(qualificationDistanceText("7 yd / 6.40 m", 1.0, false), "7 yd / 6.40 m");
    EXPECT_EQ(qualificationDistanceText("7 yd / 6.40 m", 1.1, false), "7 yd / 6.40 m • trening 110%");
    EXPECT_EQ(qualificationDistanceText("7 yd / 6.40 m", 0.85, true), "7 yd / 6.40 m • training 85%");
    EXPECT_EQ(qualificationRoundsText(6, 8, false), "6 strzałów  •  8 sekund");
    EXPECT_EQ(qualificationRoundsText(3, 2, true), "3 shots  •  2 seconds");
    EXPECT_EQ(qualificationRoundText(2, 3, false), "RUNDA 2/3");
    EXPECT_EQ(qualificationRoundText(1, 5, true), "ROUND 1/5");
}

// The two shots score 2 and 0, which makes the 2 points the titles expect. Only the course and the
// status vary between callers.
ArenaSession storedRun(std::optional<Json> course, const std::string& status) {
    return ArenaSession({.course = std::move(course),
                         .id = "1_fbi",
                         .sceneName = "FBI Qualification — 2019",
                         .modeLabel = "Trening serii 4",
                         .scoringMode = "rings",
                         .goalCount = 50,
                         .startedAt = {2026, 12, 14, 18, 30, 5, 250},
                         .status = status,
                         .duration = 4,
                         .shots = {{.points = 2, .number = 1, .time = 1, .target = 0, .source = "mouse"},
                                   {.points = 0, .number = 2, .time = 2, .split = 1, .source = "mouse"}}});
}

TEST(QualificationScreenTexts, AHistoryRowShowsThePointsOverTheStoredMaximumOrOverAHundred) {
    struct Case {
        std::optional<Json> course;
        std::string title;
    };
    // A maximum replaces the default of 100 only when it is present and numeric. A course without
    // the key, a maximum stored as text and no course at all each fall back to 100.
    const Case cases[] = {
        {Json{{"maximumPoints", 12}}, "2/12 pkt • Trening serii 4"},
        {Json{{"practice", true}}, "2/100 pkt • Trening serii 4"},
        {Json{{"maximumPoints", "dwanaście"}}, "2/100 pkt • Trening serii 4"},
        {std::nullopt, "2/100 pkt • Trening serii 4"},
    };
    for (const Case& c : cases) EXPECT_EQ(qualificationHistoryTitle(storedRun(c.course, "complete")), c.title);
    // The last component of the start time, 250, must not appear, and every status tested other
    // than complete reads as unfinished.
    EXPECT_EQ(qualificationHistorySubtitle(storedRun(std::nullopt, "complete")), "2026-12-14 18:30:05 • ukończony");
    EXPECT_EQ(qualificationHistorySubtitle(storedRun(std::nullopt, "interrupted")),
              "2026-12-14 18:30:05 • nieukończony");
}

}  // namespace
}  // namespace tarvona
