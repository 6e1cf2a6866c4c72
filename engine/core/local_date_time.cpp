/*
 * Converts between instants, calendar fields and date-time text. The reader moves one position
 * through the text from left to right, each helper advancing it only on success, and gives up at
 * the first part that does not fit. Local time goes through the C library's zone rules, while text
 * that carries an offset is computed directly from the calendar. Microseconds are carried
 * separately, since the C time structure stops at whole seconds.
 */
#include "engine/core/local_date_time.h"

#include <cstdio>
#include <ctime>

namespace tarvona {

namespace {

// 2024 and 2000 are leap years, 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be known to lie in 1..12, as it indexes the table.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Reads the next `count` ASCII digits at `at` as a number and moves past them.
std::optional<int> takeDigits(std::string_view text, std::size_t& at, std::size_t count) {
    // Relies on at being no greater than the text's size; otherwise the unsigned subtraction would
    // wrap round.
    if (text.size() - at < count) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += count;
    return value;
}

bool takeChar(std::string_view text, std::size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

// The number of fraction digits at `at`, stopping at the first non-digit.
std::size_t digitRun(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return end - at;
}

}  // namespace

LocalDateTime localDateTimeAt(std::chrono::system_clock::time_point time) {
    return localDateTimeAt(std::chrono::time_point_cast<std::chrono::microseconds>(time));
}

LocalDateTime localDateTimeAt(std::chrono::sys_time<std::chrono::microseconds> time) {
    using namespace std::chrono;
    const auto sinceEpoch = time.time_since_epoch();
    // Floor, not truncation, keeps the microseconds at 0 or more before 1970: -0.25 s splits into
    // second -1 and 750000 microseconds.
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    const auto micros = sinceEpoch - duration_cast<microseconds>(wholeSeconds);
    const std::time_t whole = static_cast<std::time_t>(wholeSeconds.count());
    std::tm local{};
    localtime_r(&whole, &local);
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(micros.count())};
}

std::string localDateTimeText(const LocalDateTime& value, DateTimeFraction fraction) {
    char text[64];
    // Three digits are used only when nothing is lost: 123000 gives ".123", but 123456 gives
    // ".123456" even when milliseconds were asked for.
    const bool sixDigits = fraction == DateTimeFraction::microseconds || value.microsecond % 1000 != 0;
    if (sixDigits) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06d", value.year, value.month, value.day,
                      value.hour, value.minute, value.second, value.microsecond);
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", value.year, value.month, value.day,
                      value.hour, value.minute, value.second, value.microsecond / 1000);
    }
    return text;
}

std::optional<DateTimeText> readDateTimeText(std::string_view text) {
    std::size_t at = 0;
    DateTimeText result;
    LocalDateTime& t = result.dateTime;
    const auto year = takeDigits(text, at, 4);
    if (!year || !takeChar(text, at, '-')) return std::nullopt;
    const auto month = takeDigits(text, at, 2);
    if (!month || !takeChar(text, at, '-')) return std::nullopt;
    const auto day = takeDigits(text, at, 2);
    if (!day || !takeChar(text, at, 'T')) return std::nullopt;
    const auto hour = takeDigits(text, at, 2);
    if (!hour || !takeChar(text, at, ':')) return std::nullopt;
    const auto minute = takeDigits(text, at, 2);
    if (!minute || !takeChar(text, at, ':')) return std::nullopt;
    const auto second = takeDigits(text, at, 2);
    if (!second) return std::nullopt;
    // The month is tested before daysInMonth uses it. Hours, minutes and seconds need no lower
    // bound, because takeDigits accepts no sign.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 || *minute > 59 ||
        *second > 59) {
        return std::nullopt;
    }
    t = {*year, *month, *day, *hour, *minute, *second, 0};

    if (takeChar(text, at, '.')) {
        const std::size_t digits = digitRun(text, at);
        // A point with no digits after it is refused here too.
        if (digits != 3 && digits != 6) return std::nullopt;
        // digitRun has just counted these digits, so takeDigits has a value to give.
        const int fraction = *takeDigits(text, at, digits);
        // Both lengths end up in microseconds: ".123" gives 123000 and ".000123" gives 123.
        t.microsecond = digits == 3 ? fraction * 1000 : fraction;
    }

    // Leaves the offset empty, which instantOf takes as local time; past this point there is at
    // least one more character to look at.
    if (at == text.size()) return result;
    if (takeChar(text, at, 'Z')) {
        result.zoneOffsetMinutes = 0;
    } else {
        const char sign = text[at];
        if (sign != '+' && sign != '-') return std::nullopt;
        ++at;
        const auto zoneHours = takeDigits(text, at, 2);
        if (!zoneHours || !takeChar(text, at, ':')) return std::nullopt;
        const auto zoneMinutes = takeDigits(text, at, 2);
        if (!zoneMinutes || *zoneHours > 23 || *zoneMinutes > 59) return std::nullopt;
        const int offset = *zoneHours * 60 + *zoneMinutes;
        // The sign covers hours and minutes together: "-05:30" gives -330.
        result.zoneOffsetMinutes = sign == '-' ? -offset : offset;
    }
    // Anything after the zone, as in "Z1", makes the whole text invalid.
    if (at != text.size()) return std::nullopt;
    return result;
}

std::chrono::sys_time<std::chrono::microseconds> instantOf(const DateTimeText& value) {
    using namespace std::chrono;
    const LocalDateTime& t = value.dateTime;
    const auto micros = microseconds(t.microsecond);
    if (value.zoneOffsetMinutes) {
        const sys_days date =
            year_month_day(year(t.year), month(static_cast<unsigned>(t.month)), day(static_cast<unsigned>(t.day)));
        const auto clock = hours(t.hour) + minutes(t.minute) + seconds(t.second);
        // Local time is UTC plus the offset, so the offset is subtracted: 12:00 at +02:00 is 10:00
        // UTC.
        return sys_time<microseconds>(date) + clock + micros - minutes(*value.zoneOffsetMinutes);
    }
    std::tm local{};
    // The C structure counts years from 1900 and months from 0.
    local.tm_year = t.year - 1900;
    local.tm_mon = t.month - 1;
    local.tm_mday = t.day;
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    // A negative value makes mktime work out whether summer time applies on that date; a fixed 0
    // or 1 could put the result an hour off.
    local.tm_isdst = -1;
    const std::time_t whole = std::mktime(&local);
    return sys_time<microseconds>(seconds(whole)) + micros;
}

}  // namespace tarvona
