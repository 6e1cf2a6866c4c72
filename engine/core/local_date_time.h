#pragma once

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace tarvona {

// A calendar date and a wall-clock time without a zone, to the microsecond.
// Ordered field by field, which is time order for values of one zone.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;  // 0..999999

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

// The date and time of an instant in the process's local time zone.
LocalDateTime localDateTimeAt(std::chrono::system_clock::time_point time);
// The same for an instant to the microsecond, which reaches every year the reader takes.
LocalDateTime localDateTimeAt(std::chrono::sys_time<std::chrono::microseconds> time);

// How many fraction digits the writer gives after the seconds.
enum class DateTimeFraction {
    // ".123", or ".123456" when the microseconds within the millisecond are not 0.
    milliseconds,
    // Always ".123456".
    microseconds,
};

// "YYYY-MM-DDTHH:MM:SS" followed by "." and the fraction; no zone designator.
std::string localDateTimeText(const LocalDateTime& value, DateTimeFraction fraction);

// A date-time text as read: the date and time it names and, when it carries a
// zone designator, that zone's offset from UTC in minutes ("Z" is 0).
struct DateTimeText {
    LocalDateTime dateTime;
    std::optional<int> zoneOffsetMinutes;

    friend bool operator==(const DateTimeText&, const DateTimeText&) = default;
};

// Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction of exactly 3 or 6 digits
// and an optional "Z" or "+HH:MM" / "-HH:MM". Nothing for any other text and for
// a date or time that does not exist (month 13, 30 February, hour 24, second 60).
std::optional<DateTimeText> readDateTimeText(std::string_view text);

// The instant a text names: a text without zone in the process's local time
// zone, one with a zone by its offset. To the microsecond, which covers every
// year the reader takes (the clock's own nanoseconds reach only 1677..2262).
std::chrono::sys_time<std::chrono::microseconds> instantOf(const DateTimeText& value);

}  // namespace tarvona
