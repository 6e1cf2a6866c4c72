/*
 * Does the calendar arithmetic and wording for a history of sessions. Instants become plain local
 * days, which are counted in an ordered map; that map then feeds the tooltips and the status line.
 * Months are laid out separately as a grid of whole weeks. The functions keep no state between
 * calls, and their texts come in Polish or English by the language passed in.
 */
#include "app/training/core/history_days.h"

#include <algorithm>
#include <cstdio>

namespace tarvona {

namespace {

constexpr std::array<const char*, 12> polishMonths{"Styczeń", "Luty",     "Marzec",   "Kwiecień",
                                                   "Maj",     "Czerwiec", "Lipiec",   "Sierpień",
                                                   "Wrzesień", "Październik", "Listopad", "Grudzień"};
constexpr std::array<const char*, 12> englishMonths{"January", "February", "March",     "April",
                                                    "May",     "June",     "July",      "August",
                                                    "September", "October", "November", "December"};

// Performs no check: month and day must already be in range for the result to be a real date.
std::chrono::year_month_day calendarDate(CalendarMonth month, int day) {
    return std::chrono::year(month.year) / std::chrono::month(unsigned(month.month)) / std::chrono::day(unsigned(day));
}

// "1 session" or "2 sessions" in English; always "sesji" in Polish.
std::string sessionCount(int count, CalendarLanguage language) {
    if (language == CalendarLanguage::polish) return std::to_string(count) + " sesji";
    return std::to_string(count) + (count == 1 ? " session" : " sessions");
}

}  // namespace

CalendarDay historyDay(const LocalDateTime& local) { return {local.year, local.month, local.day}; }

CalendarDay historyDay(std::chrono::sys_time<std::chrono::microseconds> instant) {
    return historyDay(localDateTimeAt(instant));
}

std::string historyDayLabel(CalendarDay day) {
    char text[48];
    // The buffer has room for any three int values: at most 11 characters each, two dots and the
    // end mark make 36.
    std::snprintf(text, sizeof text, "%02d.%02d.%d", day.day, day.month, day.year);
    return text;
}

std::string historyDayIsoText(CalendarDay day) {
    return localDateTimeText({.year = day.year, .month = day.month, .day = day.day}, DateTimeFraction::milliseconds);
}

CalendarMonth monthOf(CalendarDay day) { return {day.year, day.month}; }

CalendarMonth shiftedMonth(CalendarMonth month, int delta) {
    // Counts months from January of year 0, in a wide type so that the multiplication cannot
    // overflow. January 2025 with delta -1 gives 24299, which is year 2024 and remainder 11, so
    // December.
    const long long index = (long long)month.year * 12 + (month.month - 1) + delta;
    // Integer division rounds towards zero, so a negative index is rounded down by hand: -1 gives
    // year -1 and month 12, not year 0 with month 0.
    const long long year = index >= 0 ? index / 12 : -((-index + 11) / 12);
    return {int(year), int(index - year * 12) + 1};
}

CalendarMonth initialMonth(const std::vector<CalendarDay>& days, std::optional<CalendarDay> selected,
                           CalendarDay today) {
    if (selected) return monthOf(*selected);
    // The list may be in any order; days compare by year, then month, then day, so the largest is
    // the latest.
    if (!days.empty()) return monthOf(*std::max_element(days.begin(), days.end()));
    return monthOf(today);
}

std::optional<int> MonthGrid::dayAt(int cell) const {
    // With 5 leading blanks, cell 4 gives 0 and is empty, while cell 5 gives day 1.
    const int day = cell + 1 - leadingBlanks;
    if (day < 1 || day > daysInMonth) return std::nullopt;
    return day;
}

MonthGrid monthGrid(CalendarMonth month) {
    // The month must be 1..12, or the conversion to a day count has no defined result.
    const std::chrono::weekday first{std::chrono::sys_days(calendarDate(month, 1))};
    const auto last = std::chrono::year(month.year) / std::chrono::month(unsigned(month.month)) / std::chrono::last;
    MonthGrid grid;
    // ISO numbering runs from Monday as 1 to Sunday as 7, so subtracting one gives the blanks.
    // March 2025 starts on a Saturday, 6, and gets 5.
    grid.leadingBlanks = int(first.iso_encoding()) - 1;
    grid.daysInMonth = int(unsigned(last.day()));
    // Adding 6 before dividing rounds up to whole weeks: 5 blanks and 31 days give 42 cells, and a
    // 28-day February starting on a Monday gives 28.
    grid.cellCount = (grid.leadingBlanks + grid.daysInMonth + 6) / 7 * 7;
    return grid;
}

DayCounts countByDay(const std::vector<CalendarDay>& days) {
    DayCounts counts;
    // A day not yet in the map starts at zero, so repeated days simply add up.
    for (const CalendarDay& day : days) ++counts[day];
    return counts;
}

int sessionsOn(const DayCounts& counts, CalendarDay day) {
    // Looked up with find, because indexing would insert missing days and the map is const.
    const auto found = counts.find(day);
    return found == counts.end() ? 0 : found->second;
}

std::string monthTitle(CalendarMonth month, CalendarLanguage language) {
    const auto& names = language == CalendarLanguage::polish ? polishMonths : englishMonths;
    // The clamp keeps the index inside the table, so month 0 reads as January and 13 as December.
    return std::string(names[std::size_t(std::clamp(month.month, 1, 12) - 1)]) + " " + std::to_string(month.year);
}

const std::array<const char*, 7>& weekdayNames(CalendarLanguage language) {
    // Static, because the function returns a reference that must outlive the call.
    static constexpr std::array<const char*, 7> polish{"Pn", "Wt", "Śr", "Cz", "Pt", "So", "Nd"};
    static constexpr std::array<const char*, 7> english{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    return language == CalendarLanguage::polish ? polish : english;
}

std::string dayTooltip(CalendarDay day, int count, CalendarLanguage language) {
    return historyDayLabel(day) + " • " + sessionCount(count, language);
}

std::string calendarStatusLine(const DayCounts& counts, std::optional<CalendarDay> selected,
                               CalendarLanguage language) {
    const bool polish = language == CalendarLanguage::polish;
    if (selected) {
        return (polish ? "Wybrano " : "Selected ") + historyDayLabel(*selected) + " • " +
               sessionCount(sessionsOn(counts, *selected), language);
    }
    // The map has one entry per distinct day, so three sessions over two days count as 2.
    const int trainingDays = int(counts.size());
    if (polish) return "Wszystkie dni • " + std::to_string(trainingDays) + " dni treningowych";
    return "All days • " + std::to_string(trainingDays) + (trainingDays == 1 ? " training day" : " training days");
}

}  // namespace tarvona
