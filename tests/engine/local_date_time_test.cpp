/*
 * Checks the conversions between instants, calendar fields and date-time text under one fixed
 * zone, an hour ahead of UTC in winter and two in summer. The fixture installs that zone before
 * each test, so the expected local times don't depend on the machine. Instants become text through
 * localDateTimeAt and localDateTimeText, and come back through readDateTimeText and instantOf. A
 * text with a zone carries its own offset; one without is placed in the local zone, so the round
 * trips need the fixture's TZ in force.
 */
#include "engine/core/local_date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace tarvona {
namespace {

using namespace std::chrono;

// Central European time with its summer time, given as a rule so that no zone
// database is needed; the process's own zone comes back afterwards.
class LocalDateTimeTest : public testing::Test {
protected:
    void SetUp() override {
        // Copied into a string before setenv runs, since the pointer from getenv may not survive a
        // change to the variable.
        if (const char* zone = std::getenv("TZ")) _savedZone = zone;
        // The POSIX sign is reversed: CET-1 is one hour ahead of UTC. Summer time runs from the
        // last Sunday of March at 02:00 to the last Sunday of October at 03:00, local time.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        if (_savedZone) {
            setenv("TZ", _savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at all, which TearDown restores by unsetting it, because an empty
    // TZ is a different setting.
    std::optional<std::string> _savedZone;
};

system_clock::time_point utc(int y, unsigned m, unsigned d, int h, int min, int s, int micros = 0) {
    return system_clock::time_point(sys_days(year(y) / month(m) / day(d))) + hours(h) + minutes(min) + seconds(s) +
           microseconds(micros);
}

// The milliseconds use widens to six digits when three would lose something: 4512 microseconds
// give .004512, while 4000 give .004.
TEST_F(LocalDateTimeTest, WriterGivesTheFractionEachUseNames) {
    const struct {
        int microsecond;
        DateTimeFraction fraction;
        const char* text;
    } cases[] = {
        {4000, DateTimeFraction::milliseconds, "2024-05-01T09:03:07.004"},
        {4512, DateTimeFraction::milliseconds, "2024-05-01T09:03:07.004512"},
        {0, DateTimeFraction::milliseconds, "2024-05-01T09:03:07.000"},
        {4000, DateTimeFraction::microseconds, "2024-05-01T09:03:07.004000"},
        {999999, DateTimeFraction::microseconds, "2024-05-01T09:03:07.999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(localDateTimeText({2024, 5, 1, 9, 3, 7, c.microsecond}, c.fraction), c.text);
    }
}

TEST_F(LocalDateTimeTest, InstantsTakeTheLocalZoneWithItsSummerTime) {
    EXPECT_EQ(localDateTimeAt(utc(2024, 1, 15, 23, 30, 0, 250)), (LocalDateTime{2024, 1, 16, 0, 30, 0, 250}));
    EXPECT_EQ(localDateTimeAt(utc(2024, 7, 1, 10, 0, 0)), (LocalDateTime{2024, 7, 1, 12, 0, 0, 0}));
    // Before 1970 the microseconds still count forward within their second.
    EXPECT_EQ(localDateTimeAt(utc(1969, 12, 31, 22, 59, 59, 999999)),
              (LocalDateTime{1969, 12, 31, 23, 59, 59, 999999}));
}

// Two instants sit beside the 2024 clock changes, both at 01:00 UTC: just before the one in March,
// and an hour after the one in October, at 03:00 local time. The repeated local hour before that
// is left out, as its text without a zone could mean two instants.
TEST_F(LocalDateTimeTest, WrittenTextsReadBackToTheSameInstant) {
    for (const auto instant :
         {utc(2024, 3, 31, 0, 59, 59, 7000), utc(2024, 10, 27, 2, 0, 0, 123456), utc(2026, 12, 17, 5, 28, 21, 1)}) {
        for (const auto fraction : {DateTimeFraction::milliseconds, DateTimeFraction::microseconds}) {
            const std::string text = localDateTimeText(localDateTimeAt(instant), fraction);
            const auto read = readDateTimeText(text);
            ASSERT_TRUE(read) << text;
            EXPECT_FALSE(read->zoneOffsetMinutes);
            EXPECT_EQ(read->dateTime, localDateTimeAt(instant));
            EXPECT_EQ(instantOf(*read), instant) << text;
        }
    }
}

// A missing zone reads as nullopt, which differs from the 0 of Z. The sign covers hours and
// minutes together: -05:30 is -(5 * 60 + 30) = -330.
TEST_F(LocalDateTimeTest, ReaderTakesTheFractionsAndZonesItKnows) {
    const struct {
        const char* text;
        LocalDateTime value;
        std::optional<int> zone;
    } cases[] = {
        {"2024-05-01T09:03:07", {2024, 5, 1, 9, 3, 7, 0}, std::nullopt},
        {"2024-05-01T09:03:07.004", {2024, 5, 1, 9, 3, 7, 4000}, std::nullopt},
        {"2024-05-01T09:03:07.004512", {2024, 5, 1, 9, 3, 7, 4512}, std::nullopt},
        {"2024-05-01T09:03:07Z", {2024, 5, 1, 9, 3, 7, 0}, 0},
        {"2024-05-01T09:03:07.100Z", {2024, 5, 1, 9, 3, 7, 100000}, 0},
        {"2024-05-01T09:03:07+02:00", {2024, 5, 1, 9, 3, 7, 0}, 120},
        {"2024-05-01T09:03:07.000001-05:30", {2024, 5, 1, 9, 3, 7, 1}, -330},
        {"2024-02-29T23:59:59", {2024, 2, 29, 23, 59, 59, 0}, std::nullopt},
        {"2000-02-29T00:00:00", {2000, 2, 29, 0, 0, 0, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = readDateTimeText(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->dateTime, c.value) << c.text;
        EXPECT_EQ(read->zoneOffsetMinutes, c.zone) << c.text;
    }
}

// Fractions have exactly three or six digits, zones need the colon, and nothing may surround the
// text. 1900 has no 29 February, being divisible by 100 but not by 400, unlike 2000 above.
TEST_F(LocalDateTimeTest, ReaderRefusesEverythingElse) {
    for (const char* text : {
             "",
             "2024-05-01",
             "2024-05-01 09:03:07",
             "2024-05-01t09:03:07",
             "2024-5-01T09:03:07",
             "24-05-01T09:03:07",
             "+2024-05-01T09:03:07",
             "2024-05-01T09:03",
             "2024-05-01T9:03:07",
             "2026-13-01T10:00:00",
             "2026-00-01T10:00:00",
             "2026-04-31T10:00:00",
             "2023-02-29T10:00:00",
             "1900-02-29T10:00:00",
             "2026-01-00T10:00:00",
             "2026-01-01T24:00:00",
             "2026-01-01T10:60:00",
             "2026-01-01T10:00:60",
             "2026-01-01T10:00:00.",
             "2026-01-01T10:00:00.1",
             "2026-01-01T10:00:00.1234",
             "2026-01-01T10:00:00.1234567",
             "2026-01-01T10:00:00,123",
             "2026-01-01T10:00:00z",
             "2026-01-01T10:00:00+02",
             "2026-01-01T10:00:00+0200",
             "2026-01-01T10:00:00+24:00",
             "2026-01-01T10:00:00+02:60",
             "2026-01-01T10:00:00Z ",
             "2026-01-01T10:00:00ZZ",
             " 2026-01-01T10:00:00",
             "2026-01-01T10:00:00+02:00Z",
             "２０２６-01-01T10:00:00",
         }) {
        EXPECT_FALSE(readDateTimeText(text)) << text;
    }
}

TEST_F(LocalDateTimeTest, ZonedTextsNameTheirInstantWhateverTheLocalZone) {
    EXPECT_EQ(instantOf(*readDateTimeText("2024-05-01T09:03:07Z")), utc(2024, 5, 1, 9, 3, 7));
    EXPECT_EQ(instantOf(*readDateTimeText("2024-05-01T09:03:07.250+02:00")), utc(2024, 5, 1, 7, 3, 7, 250000));
    // The offset is subtracted to reach UTC, so 00:30 at -01:00 is 01:30.
    EXPECT_EQ(instantOf(*readDateTimeText("2024-01-01T00:30:00-01:00")), utc(2024, 1, 1, 1, 30, 0));
    // The same wall-clock text without a zone is local: summer time in May.
    EXPECT_EQ(instantOf(*readDateTimeText("2024-05-01T09:03:07")), utc(2024, 5, 1, 7, 3, 7));
    // Years beyond the clock's nanosecond range keep their instant.
    const auto far = instantOf(*readDateTimeText("9999-12-31T23:59:59.999999Z"));
    // The count is in microseconds and is compared as a bare number, because utc() goes through
    // the system clock's own type, which may not reach this year.
    EXPECT_EQ(far.time_since_epoch().count(), 253402300799999999);
    EXPECT_EQ(instantOf(*readDateTimeText("0000-01-01T00:00:00Z")).time_since_epoch().count(), -62167219200000000);
}

}  // namespace
}  // namespace tarvona
