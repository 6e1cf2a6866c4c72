/*
 * Checks the calendar's date arithmetic and texts without a widget. Month grids and month shifts
 * are compared with tables of edge cases, and the choice of the first month with its order of
 * preference. Sessions are then filed under local days, counted by day, and the counts fed into
 * the status lines in both languages. The functions take the day, the counts and the language as
 * arguments, so only the time zone has to be set up from outside.
 */
#include "app/training/core/history_days.h"

#include <gtest/gtest.h>

#include <string>

#include "app/stage/core/session_record.h"
#include "tests/support/time_zone.h"

namespace tarvona {
namespace {

constexpr CalendarLanguage pl = CalendarLanguage::polish;
constexpr CalendarLanguage en = CalendarLanguage::english;

// A grid is the blanks before day 1 plus the days, rounded up to whole weeks. February 2024 starts
// on a Thursday: 3 blanks and 29 days make 32, so it takes 35 cells.
TEST(HistoryMonthGrid, WholeWeeksBeginningOnMonday) {
    struct Case {
        const char* name;
        CalendarMonth month;
        int blanks;
        int days;
        int cells;
    };
    // The rows cover four, five and six weeks, both leap year exceptions for centuries, and
    // November 2025, where 5 blanks and 30 days fill 35 cells exactly.
    const Case cases[] = {
        {"first day a Monday", {2024, 1}, 0, 31, 35},
        {"common February from a Monday", {2027, 2}, 0, 28, 28},
        {"leap February from a Thursday", {2024, 2}, 3, 29, 35},
        {"31 days from a Sunday", {2023, 10}, 6, 31, 42},
        {"30 days from a Saturday", {2025, 11}, 5, 30, 35},
        {"century not a leap year", {2100, 2}, 0, 28, 28},
        {"four hundred years a leap year", {2000, 2}, 1, 29, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonthGrid grid = monthGrid(c.month);
        EXPECT_EQ(grid.leadingBlanks, c.blanks);
        EXPECT_EQ(grid.daysInMonth, c.days);
        EXPECT_EQ(grid.cellCount, c.cells);
        // Cell indexes start at 0. When the month begins on a Monday this asks for index -1, which
        // must give no day rather than fail.
        EXPECT_FALSE(grid.dayAt(c.blanks - 1));
        EXPECT_EQ(grid.dayAt(c.blanks), 1);
        EXPECT_EQ(grid.dayAt(c.blanks + c.days - 1), c.days);
        // The cell after the last day is empty. In a month that fills its grid, such as February
        // 2027, this index is already past the end and must still give nothing.
        EXPECT_FALSE(grid.dayAt(c.blanks + c.days));
        // The last cell has to be empty only if blanks follow the month. When the days fill the
        // grid, the second condition is false and the check passes.
        EXPECT_FALSE(grid.dayAt(c.cells - 1) && c.blanks + c.days < c.cells);
    }
}

TEST(HistoryMonthGrid, MonthsMoveAcrossYearsWithoutBound) {
    struct Case {
        CalendarMonth from;
        int delta;
        CalendarMonth to;
    };
    // March 2025 plus 25 months is two years and one month on, April 2027. January of year 0 minus
    // one month must give December of year -1, so the division by 12 has to round down, not
    // towards zero.
    const Case cases[] = {
        {{2025, 12}, 1, {2026, 1}},  {{2025, 1}, -1, {2024, 12}}, {{2025, 3}, 0, {2025, 3}},
        {{2025, 3}, 25, {2027, 4}},  {{2025, 3}, -27, {2022, 12}}, {{0, 1}, -1, {-1, 12}},
        {{-1, 12}, 1, {0, 1}},       {{2025, 6}, -6, {2024, 12}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shiftedMonth(c.from, c.delta), c.to) << c.from.year << "-" << c.from.month << " + " << c.delta;
    }
}

TEST(HistoryMonthGrid, TheFirstMonthShownIsTheSelectionsElseTheLatestSessionsElseToday) {
    const CalendarDay today{2026, 12, 17};
    // With neither sessions nor a selection, today is all that is left to choose the month.
    EXPECT_EQ(initialMonth({}, std::nullopt, today), (CalendarMonth{2026, 12}));
    // The latest session stands in the middle of the list, so taking the first or the last entry
    // would give the wrong month. The input need not be sorted.
    EXPECT_EQ(initialMonth({{2025, 3, 5}, {2025, 7, 1}, {2024, 12, 31}}, std::nullopt, today), (CalendarMonth{2025, 7}));
    // A selection decides even when it is older than the sessions.
    EXPECT_EQ(initialMonth({{2025, 7, 1}}, CalendarDay{2023, 2, 14}, today), (CalendarMonth{2023, 2}));
}

TEST(HistoryDays, LabelsAndKeysOfADay) {
    EXPECT_EQ(historyDayLabel({2025, 3, 5}), "05.03.2025");
    // Day and month are padded to two digits, but a year below 1000 stays at three.
    EXPECT_EQ(historyDayLabel({987, 12, 31}), "31.12.987");
    // This is the text that ends the object names of the calendar's day cells, so a change here
    // changes those names too.
    EXPECT_EQ(historyDayIsoText({2025, 3, 5}), "2025-03-05T00:00:00.000");
    // A local date and time is filed under its own date, whatever its hour.
    EXPECT_EQ(historyDay(LocalDateTime{.year = 2025, .month = 3, .day = 5, .hour = 23, .minute = 58}),
              (CalendarDay{2025, 3, 5}));
}

TEST(HistoryDays, AnInstantInUniversalTimeIsFiledUnderItsLocalDay) {
    struct Case {
        const char* zone;
        const char* stored;
        CalendarDay day;
    };
    // In March Warsaw is one hour ahead of universal time, so 23:30 is already 00:30 on the 6th,
    // while 22:59 is 23:59 on the 5th. New York is five hours behind: 02:00 on the 6th is 21:00 on
    // the 5th. Without the Z the text is local time and keeps its date.
    const Case cases[] = {
        {"Europe/Warsaw", "2025-03-05T23:30:00.000Z", {2025, 3, 6}},
        {"Europe/Warsaw", "2025-03-05T22:59:00.000Z", {2025, 3, 5}},
        {"America/New_York", "2025-03-06T02:00:00.000Z", {2025, 3, 5}},
        {"Europe/Warsaw", "2025-03-05T23:30:00.000", {2025, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.stored);
        // The zone object comes before the reading and lives to the end of the pass, so both the
        // reading and the conversion to a day happen under it.
        const testing::TimeZone zone(c.zone);
        const auto instant = readRecordTime(c.stored);
        ASSERT_TRUE(instant);
        EXPECT_EQ(historyDay(*instant), c.day);
    }
}

TEST(HistoryDays, CountsOfDaysAcrossMonths) {
    // Contains a repeated day and the same day and month in another year, which must be counted
    // apart.
    const DayCounts counts = countByDay({{2025, 3, 5}, {2025, 3, 5}, {2025, 4, 1}, {2024, 3, 5}});
    EXPECT_EQ(sessionsOn(counts, {2025, 3, 5}), 2);
    EXPECT_EQ(sessionsOn(counts, {2025, 4, 1}), 1);
    // A day that was never counted gives 0, so callers need no check of their own.
    EXPECT_EQ(sessionsOn(counts, {2025, 4, 2}), 0);
    // Four sessions fall on three different days, and the size is the number of training days.
    EXPECT_EQ(counts.size(), 3u);
}

TEST(HistoryCalendarTexts, TitlesWeekdaysTooltipsAndStatusLines) {
    EXPECT_EQ(monthTitle({2025, 3}, pl), "Marzec 2025");
    EXPECT_EQ(monthTitle({2025, 10}, pl), "Październik 2025");
    EXPECT_EQ(monthTitle({2026, 1}, en), "January 2026");
    // The names are C strings, so their text has to be compared and not their addresses. Index 0
    // is Monday and 6 is Sunday, in line with the grid's columns.
    EXPECT_STREQ(weekdayNames(pl)[0], "Pn");
    EXPECT_STREQ(weekdayNames(pl)[6], "Nd");
    EXPECT_STREQ(weekdayNames(en)[2], "Wed");

    // Three sessions on two days, so a line that counted sessions where it should count days would
    // show 3 instead of 2.
    const DayCounts counts = countByDay({{2025, 3, 5}, {2025, 3, 5}, {2025, 3, 7}});
    struct Case {
        const char* name;
        std::string actual;
        const char* expected;
    };
    // Without a selection the line counts days; with one it counts the sessions of that day.
    // English takes the singular at exactly 1 and the plural at 0, while the Polish word is the
    // same for the counts tried here.
    const Case cases[] = {
        {"Polish tooltip", dayTooltip({2025, 3, 5}, 2, pl), "05.03.2025 • 2 sesji"},
        {"Polish tooltip of one", dayTooltip({2025, 3, 7}, 1, pl), "07.03.2025 • 1 sesji"},
        {"English tooltip of one", dayTooltip({2025, 3, 7}, 1, en), "07.03.2025 • 1 session"},
        {"English tooltip of none", dayTooltip({2025, 3, 8}, 0, en), "08.03.2025 • 0 sessions"},
        {"Polish all days", calendarStatusLine(counts, std::nullopt, pl), "Wszystkie dni • 2 dni treningowych"},
        {"English all days", calendarStatusLine(counts, std::nullopt, en), "All days • 2 training days"},
        {"English one day", calendarStatusLine(countByDay({{2025, 3, 5}}), std::nullopt, en),
         "All days • 1 training day"},
        {"nothing recorded", calendarStatusLine({}, std::nullopt, pl), "Wszystkie dni • 0 dni treningowych"},
        {"nothing recorded in English", calendarStatusLine({}, std::nullopt, en), "All days • 0 training days"},
        {"Polish selected", calendarStatusLine(counts, CalendarDay{2025, 3, 5}, pl), "Wybrano 05.03.2025 • 2 sesji"},
        {"English selected empty day", calendarStatusLine(counts, CalendarDay{2025, 3, 6}, en),
         "Selected 06.03.2025 • 0 sessions"},
        {"English selected one", calendarStatusLine(counts, CalendarDay{2025, 3, 7}, en),
         "Selected 07.03.2025 • 1 session"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

}  // namespace
}  // namespace tarvona
