/*
 * Checks the session limit as a value: its label, its strict reading from JSON and its writing
 * back. The label follows the chosen mode, while the reader validates both limits in either mode.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/city_walk/core/city_session_settings.h"
#include "app/training/core/settings_reader.h"

namespace tarvona {
namespace {

TEST(CitySessionSettings, TheLabelShowsTheLimitInForce) {
    struct Case {
        CitySessionSettings settings;
        const char* label;
    };
    // Whole minutes lose their decimals and others get two with a comma, so 3.0 reads 3 and 2.5
    // reads 2,50. In shots mode the minutes play no part.
    for (const Case& c : {Case{{CitySessionMode::time, 30, 2.5}, "2,50 min"},
                          Case{{CitySessionMode::time, 30, 3.0}, "3 min"},
                          Case{{CitySessionMode::time, 30, 180.0}, "180 min"},
                          Case{{CitySessionMode::time, 30, 0.1}, "0,10 min"},
                          Case{{CitySessionMode::shots, 30, 2.5}, "30 strzałów"},
                          Case{{CitySessionMode::shots, 1000, 3.0}, "1000 strzałów"}}) {
        EXPECT_EQ(c.settings.label(), c.label);
    }
}

TEST(CitySessionSettings, TheReaderRefusesEveryBrokenRuleWhateverTheMode) {
    const Json valid = Json::parse(R"({"mode":"shots","shots":30,"minutes":3.0})");
    struct Case {
        const char* what;
        const char* key;
        Json value;  // null: the key is removed
    };
    // The value 30.0 is refused although it equals 30, so the number's JSON type counts, not just
    // its size.
    for (const Case& c : {Case{"no shots", "shots", 0}, Case{"too many shots", "shots", 1001},
                          Case{"shots with a fraction", "shots", 30.0}, Case{"shots as text", "shots", "30"},
                          Case{"too short a time", "minutes", 0.05}, Case{"too long a time", "minutes", 181},
                          Case{"minutes as text", "minutes", "3"}, Case{"an unknown mode", "mode", "ammo"},
                          Case{"a missing mode", "mode", nullptr}, Case{"missing minutes", "minutes", nullptr}}) {
        for (const char* mode : {"shots", "time"}) {
            Json map = valid;
            // The loop's mode is set before the case's change, so that the cases which break or
            // remove the mode itself take effect.
            map["mode"] = mode;
            if (c.value.is_null()) {
                map.erase(c.key);
            } else {
                map[c.key] = c.value;
            }
            try {
                CitySessionSettings::fromJson(map);
                ADD_FAILURE() << c.what << " in " << mode << " mode was read";
            } catch (const GameSettingsFormatError& error) {
                EXPECT_STREQ(error.what(), "Nieprawidłowe ustawienia sesji") << c.what;
            }
        }
    }
    // JSON that is not an object must fail with the same exception type, not with one from the
    // JSON library.
    EXPECT_THROW(CitySessionSettings::fromJson(Json::array({1, 2})), GameSettingsFormatError);
}

TEST(CitySessionSettings, ReadsTheRangesEdgesAndWritesMinutesWithAFraction) {
    const auto low = CitySessionSettings::fromJson(Json::parse(R"({"mode":"time","shots":1,"minutes":0.1})"));
    EXPECT_EQ(low, (CitySessionSettings{CitySessionMode::time, 1, 0.1}));
    // Minutes may be written as an integer, unlike shots with a fraction, and the order of the
    // keys does not matter.
    const auto whole = CitySessionSettings::fromJson(Json::parse(R"({"shots":1000,"minutes":180,"mode":"shots"})"));
    EXPECT_EQ(whole, (CitySessionSettings{CitySessionMode::shots, 1000, 180.0}));
    const auto two = CitySessionSettings::fromJson(Json::parse(R"({"mode":"time","shots":30,"minutes":2,"extra":1})"));
    EXPECT_EQ(two.minutes, 2.0);
    // The unknown key is dropped, and the integer 2 comes back as 2.0.
    EXPECT_EQ(compactJson(two.toJson()), R"({"mode":"time","shots":30,"minutes":2.0})");
}

}  // namespace
}  // namespace tarvona
