#pragma once

#include <array>
#include <chrono>
#include <compare>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/local_date_time.h"

namespace tarvona {

// A local calendar day, under which the records file a session. Two moments
// belong to one day exactly when their days are equal.
struct CalendarDay {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    friend auto operator<=>(const CalendarDay&, const CalendarDay&) = default;
};

// A month of the calendar.
struct CalendarMonth {
    int year = 1970;
    int month = 1;  // 1..12

    friend auto operator<=>(const CalendarMonth&, const CalendarMonth&) = default;
};

// The day of a local date and time (the scene sessions' start) and of an
// instant, taken in the process's local time zone (the home's runs).
CalendarDay historyDay(const LocalDateTime& local);
CalendarDay historyDay(std::chrono::sys_time<std::chrono::microseconds> instant);

// "05.03.2025": day and month with two digits, the year as its plain number.
std::string historyDayLabel(CalendarDay day);
// The ISO-8601 text of the day's local midnight: "2025-03-05T00:00:00.000".
std::string historyDayIsoText(CalendarDay day);

CalendarMonth monthOf(CalendarDay day);
// The month delta months away (negative backwards), carried across years.
CalendarMonth shiftedMonth(CalendarMonth month, int delta);
// The month a new calendar shows: that of the selected day, else of the latest
// day with a session, else of today.
CalendarMonth initialMonth(const std::vector<CalendarDay>& days, std::optional<CalendarDay> selected,
                           CalendarDay today);

// The cells of a month in whole weeks that begin on Monday.
struct MonthGrid {
    int leadingBlanks = 0;  // 0..6 empty cells before day 1
    int daysInMonth = 0;
    int cellCount = 0;  // 28..42
    // The day of cell (from 0), nothing for an empty cell.
    std::optional<int> dayAt(int cell) const;
};
MonthGrid monthGrid(CalendarMonth month);

// How many sessions fall on each day.
using DayCounts = std::map<CalendarDay, int>;
DayCounts countByDay(const std::vector<CalendarDay>& days);
int sessionsOn(const DayCounts& counts, CalendarDay day);

enum class CalendarLanguage { polish, english };

// "Marzec 2025" / "March 2025".
std::string monthTitle(CalendarMonth month, CalendarLanguage language);
// Monday first: "Pn" … "Nd" / "Mon" … "Sun".
const std::array<const char*, 7>& weekdayNames(CalendarLanguage language);
// "05.03.2025 • 2 sesji" / "05.03.2025 • 1 session".
std::string dayTooltip(CalendarDay day, int count, CalendarLanguage language);
// The line under the calendar: the number of training days when no day is
// selected, else the selected day and its number of sessions.
std::string calendarStatusLine(const DayCounts& counts, std::optional<CalendarDay> selected,
                               CalendarLanguage language);

}  // namespace tarvona
