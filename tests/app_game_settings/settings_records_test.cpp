/*
 * Fixes the stored JSON form of the five game settings records and the rules by which their
 * readers take or refuse a map. The default texts and a round trip cover toJson and fromJson
 * together. The refusal tables then change one key at a time: an Edit goes through readEdited,
 * which applies it to the record's default map and runs that record's reader, and the resulting
 * message is compared with the expected one. Because all other keys keep their defaults, a refusal
 * can be traced to the edited key, alone or against a default it is checked with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/animated_drills/core/drill_settings.h"
#include "app/challenges/core/challenge_settings.h"
#include "app/clay_range/core/clay_settings.h"
#include "app/sport_scenes/core/sport_settings.h"
#include "app/training/core/settings_reader.h"
#include "app/walk_route/core/patrol_settings.h"

namespace tarvona {
namespace {

// The stored text of each record's defaults: key order, integers without a
// fraction and whole reals with ".0".
TEST(GameSettingsJson, TheDefaultsAreWrittenInTheStoredOrderAndNumberForms) {
    // Whole texts are compared, so a renamed, moved or added key fails as well as a changed
    // default. The number form matters for reading back: the drill reader takes 5 for rounds but
    // refuses 5.0.
    EXPECT_EQ(compactJson(DrillSettings{}.toJson()),
              R"({"rounds":5,"limit":15.0,"travel":3.0,"hold":3.0,"size":1.0,"snow":true,"random":true,)"
              R"("voice":true,"volume":0.8,"rule":"mixed"})");
    EXPECT_EQ(compactJson(ChallengeSettings{}.toJson()),
              R"({"limit":30.0,"size":1.0,"speed":1.0,"transition":3.0,"release":0.6,"cue":0.8,"length":6,)"
              R"("random":true})");
    EXPECT_EQ(compactJson(ClaySettings{}.toJson()),
              R"({"mode":"targets","count":25,"minutes":3.0,"randomDelay":false,"interval":3.0,"minInterval":2.0,)"
              R"("maxInterval":5.0,"speed":1.0,"clayScale":1.0,"direction":"random","pairs":false})");
    EXPECT_EQ(compactJson(SportSettings{}.toJson()),
              R"({"speed":1.0,"size":1.0,"limit":60.0,"delayMin":0.4,"delayMax":1.2,"exposure":2.5,)"
              R"("randomOrder":false,"order":[0,1,2,3,4,5],"difficulty":"adaptive"})");
    EXPECT_EQ(compactJson(PatrolSettings{}.toJson()),
              R"({"mode":"time","minutes":2.0,"shots":30,"speed":1.2,"gapMin":3.0,"gapMax":6.0,"reaction":7.0,)"
              R"("opponents":2,"sway":true})");
}

// Settings that differ from the defaults in every field read back equal.
TEST(GameSettingsJson, EveryFieldSurvivesTheRoundTrip) {
    // A field forgotten in toJson or fromJson could not come back with its value here, since a
    // default in its place would differ: a lost limit would give 15.0, not 7.5.
    const DrillSettings drill{.rounds = 12,
                              .limit = 7.5,
                              .travel = 1.5,
                              .hold = 9.0,
                              .size = 0.55,
                              .snow = false,
                              .random = false,
                              .voice = false,
                              .volume = 0.3,
                              .rule = "symbol"};
    EXPECT_EQ(DrillSettings::fromJson(drill.toJson()), drill);
    const ChallengeSettings challenge{.limit = 175,
                                      .size = 0.6,
                                      .speed = 1.9,
                                      .transition = 4.5,
                                      .release = 2.9,
                                      .cue = 0.4,
                                      .length = 3,
                                      .random = false};
    EXPECT_EQ(ChallengeSettings::fromJson(challenge.toJson()), challenge);
    // The shortest and longest interval are equal on purpose of the range check: 7 and 7 is a
    // valid pair, and only a minimum above the maximum is refused.
    const ClaySettings clay{.mode = ClaySessionMode::time,
                            .count = 1000,
                            .minutes = 2.5,
                            .randomDelay = true,
                            .interval = 0.4,
                            .minInterval = 7,
                            .maxInterval = 7,
                            .speed = 1.6,
                            .clayScale = 0.5,
                            .direction = ClayDirection::away,
                            .pairs = true};
    EXPECT_EQ(ClaySettings::fromJson(clay.toJson()), clay);
    // Here too the two delays may be equal. The order has to be a rearrangement of 0 to 5, or the
    // reader would refuse the map.
    const SportSettings sport{.speed = 2,
                              .size = 0.5,
                              .limit = 600,
                              .delayMin = 5,
                              .delayMax = 5,
                              .exposure = 8,
                              .randomOrder = true,
                              .order = {5, 3, 1, 0, 2, 4},
                              .difficulty = "hard"};
    EXPECT_EQ(SportSettings::fromJson(sport.toJson()), sport);
    // Both gaps are 12, far above the default maximum of 6.0, which shows that gapMin is limited
    // by gapMax and not by a fixed 6.
    const PatrolSettings patrol{.mode = PatrolLimit::shots,
                                .minutes = 60,
                                .speed = 0.5,
                                .gapMin = 12,
                                .gapMax = 12,
                                .reaction = 4.25,
                                .shots = 500,
                                .opponents = 1,
                                .sway = false};
    EXPECT_EQ(PatrolSettings::fromJson(patrol.toJson()), patrol);
}

// One edit of a record's default map: a key set to a JSON value, or removed.
struct Edit {
    // One of "drill", "challenge", "clay", "sport" or "patrol", spelt as readEdited compares it;
    // another name would reach no reader and give "".
    const char* record;
    const char* key;
    const char* value;    // JSON text; nullptr removes the key
    const char* refusal;  // the reader's message; nullptr when the map is taken
};

// Reads the default map of the record with the edit applied; the error text, or "" when taken.
std::string readEdited(const Edit& edit) {
    // Copied into a std::string so that == compares the characters, not the pointers.
    const std::string record = edit.record;
    Json map = record == "drill"       ? DrillSettings{}.toJson()
               : record == "challenge" ? ChallengeSettings{}.toJson()
               : record == "clay"      ? ClaySettings{}.toJson()
               : record == "sport"     ? SportSettings{}.toJson()
                                       : PatrolSettings{}.toJson();
    if (edit.value) {
        // Replaces the key's value, or adds the key if the record has none of that name. The text
        // "null" stores a JSON null here, which is a different case from removing the key.
        map[edit.key] = Json::parse(edit.value);
    } else {
        map.erase(edit.key);
    }
    // Only the format error is turned into text. Another exception, such as a type error of the
    // JSON library, leaves this function and fails the test, so readers have to report bad input
    // in their own error type.
    try {
        if (record == "drill") DrillSettings::fromJson(map);
        if (record == "challenge") ChallengeSettings::fromJson(map);
        if (record == "clay") ClaySettings::fromJson(map);
        if (record == "sport") SportSettings::fromJson(map);
        if (record == "patrol") PatrolSettings::fromJson(map);
    } catch (const GameSettingsFormatError& error) {
        return error.what();
    }
    return "";
}

// Drill and challenge settings share this message.
constexpr const char* scene = "Nieprawidłowe ustawienia sceny";
constexpr const char* clays = "Nieprawidłowe ustawienia rzutek";
constexpr const char* sport = "Nieprawidłowe ustawienia";
// Used when the order is a list of integers but not a full rearrangement. The text speaks of 1–6,
// while the stored values run from 0 to 5.
constexpr const char* order = "Kolejność: każda liczba 1–6 dokładnie raz";
constexpr const char* patrol = "Nieprawidłowe ustawienia patrolu";

// Carries no state; it lets each Edit of the tables below run as a test of its own.
class GameSettingsReader : public ::testing::TestWithParam<Edit> {};

TEST_P(GameSettingsReader, TakesOrRefusesTheEditedMap) {
    const Edit& edit = GetParam();
    // An accepted map gives "" from readEdited, so a null refusal is compared as the empty text.
    EXPECT_EQ(readEdited(edit), edit.refusal ? edit.refusal : "")
        << edit.record << " " << edit.key << " = " << (edit.value ? edit.value : "(missing)");
}

// Rounds run from 1 to 30 and must be integers: 0, 31, 5.0, 1e40 and a quoted 5 are refused. Real
// fields accept an integer, as with limit 15, but a switch does not accept 1 for true. Missing
// keys are refused, while an unknown key is ignored whatever it holds.
INSTANTIATE_TEST_SUITE_P(
    Drill, GameSettingsReader,
    ::testing::Values(Edit{"drill", "rounds", "5.0", scene}, Edit{"drill", "rounds", "0", scene},
                      Edit{"drill", "rounds", "31", scene}, Edit{"drill", "rounds", "30", nullptr},
                      Edit{"drill", "rounds", "1e40", scene}, Edit{"drill", "rounds", "\"5\"", scene},
                      Edit{"drill", "size", "1.51", scene}, Edit{"drill", "size", "1.5", nullptr},
                      Edit{"drill", "limit", "15", nullptr}, Edit{"drill", "limit", "1.99", scene},
                      Edit{"drill", "travel", "8.01", scene}, Edit{"drill", "hold", "0.5", scene},
                      Edit{"drill", "volume", "0", nullptr}, Edit{"drill", "volume", "1.1", scene},
                      Edit{"drill", "rule", "\"colour\"", scene}, Edit{"drill", "rule", "\"symbol\"", nullptr},
                      Edit{"drill", "snow", "1", scene}, Edit{"drill", "voice", "null", scene},
                      Edit{"drill", "random", nullptr, scene}, Edit{"drill", "rule", nullptr, scene},
                      Edit{"drill", "extra", "[1, 2]", nullptr}));

// The length must be an integer from 3 to 6, so 4.0 is refused although its value lies in range.
// The limit and transition are real fields and take the integers 30 and 5.
INSTANTIATE_TEST_SUITE_P(
    Challenge, GameSettingsReader,
    ::testing::Values(Edit{"challenge", "limit", "9.9", scene}, Edit{"challenge", "limit", "180.5", scene},
                      Edit{"challenge", "limit", "30", nullptr}, Edit{"challenge", "release", "0.1", scene},
                      Edit{"challenge", "length", "2", scene}, Edit{"challenge", "length", "7", scene},
                      Edit{"challenge", "length", "4.0", scene}, Edit{"challenge", "length", "3", nullptr},
                      Edit{"challenge", "random", "1", scene}, Edit{"challenge", "cue", "2.01", scene},
                      Edit{"challenge", "speed", nullptr, scene}, Edit{"challenge", "transition", "5", nullptr}));

// The clayScale key is the exception to the missing-key rule: both its absence and a null are
// taken. A minInterval of 5.0 just meets the default maxInterval and 5.01 exceeds it; the pair is
// checked even though randomDelay is off in the defaults.
INSTANTIATE_TEST_SUITE_P(
    Clay, GameSettingsReader,
    ::testing::Values(Edit{"clay", "count", "25.0", clays}, Edit{"clay", "count", "0", clays},
                      Edit{"clay", "count", "1000", nullptr}, Edit{"clay", "clayScale", nullptr, nullptr},
                      Edit{"clay", "clayScale", "null", nullptr}, Edit{"clay", "clayScale", "2.01", clays},
                      Edit{"clay", "minInterval", "5.0", nullptr}, Edit{"clay", "minInterval", "5.01", clays},
                      Edit{"clay", "minutes", "0.09", clays}, Edit{"clay", "interval", "0.39", clays},
                      Edit{"clay", "speed", "1.7", clays}, Edit{"clay", "mode", "\"rounds\"", clays},
                      Edit{"clay", "direction", "\"up\"", clays}, Edit{"clay", "pairs", "0", clays},
                      Edit{"clay", "randomDelay", nullptr, clays}, Edit{"clay", "mode", nullptr, clays}));

// Two messages are told apart for order. A list of integers with a wrong length, a repeat or a
// value outside 0 to 5 gets the order message; a string, a list holding 5.0 or a missing key gets
// the general one. A delayMin of 1.3 is refused because the default delayMax is 1.2.
INSTANTIATE_TEST_SUITE_P(
    Sport, GameSettingsReader,
    ::testing::Values(
        Edit{"sport", "order", "[0, 1, 2, 3, 4]", order}, Edit{"sport", "order", "[0, 1, 2, 3, 4, 4]", order},
        Edit{"sport", "order", "[0, 1, 2, 3, 4, 6]", order}, Edit{"sport", "order", "[-1, 1, 2, 3, 4, 5]", order},
        Edit{"sport", "order", "[5, 4, 3, 2, 1, 0]", nullptr}, Edit{"sport", "order", "\"012345\"", sport},
        Edit{"sport", "order", "[0, 1, 2, 3, 4, 5.0]", sport}, Edit{"sport", "order", nullptr, sport},
        Edit{"sport", "delayMin", "1.2", nullptr}, Edit{"sport", "delayMin", "1.3", sport},
        Edit{"sport", "limit", "9", sport}, Edit{"sport", "limit", "600", nullptr},
        Edit{"sport", "exposure", "8.5", sport}, Edit{"sport", "difficulty", "\"expert\"", sport},
        Edit{"sport", "randomOrder", "\"no\"", sport}, Edit{"sport", "speed", "2.01", sport}));

// The ends of the minutes range, 0.1 and 60, belong to it. A gapMin of 6 equals the default gapMax
// and is taken, while 6.5 is refused. Shots and opponents must be integers, so 30.0 and 1.0 fail
// on their form alone.
INSTANTIATE_TEST_SUITE_P(
    Patrol, GameSettingsReader,
    ::testing::Values(Edit{"patrol", "minutes", "0.1", nullptr}, Edit{"patrol", "minutes", "60", nullptr},
                      Edit{"patrol", "minutes", "0.09", patrol}, Edit{"patrol", "minutes", "60.5", patrol},
                      Edit{"patrol", "shots", "500", nullptr}, Edit{"patrol", "shots", "501", patrol},
                      Edit{"patrol", "shots", "30.0", patrol}, Edit{"patrol", "gapMin", "6.5", patrol},
                      Edit{"patrol", "gapMin", "6", nullptr}, Edit{"patrol", "opponents", "3", patrol},
                      Edit{"patrol", "opponents", "1.0", patrol}, Edit{"patrol", "sway", "1", patrol},
                      Edit{"patrol", "mode", "\"distance\"", patrol}, Edit{"patrol", "reaction", "3.5", patrol},
                      Edit{"patrol", "speed", nullptr, patrol}));

// Valid JSON of the wrong shape must give the readers' own error type, so that callers have one
// exception to handle.
TEST(GameSettingsReaderShapes, AMapThatIsNotAnObjectIsRefusedByEveryReader) {
    for (const char* text : {"[]", "null", "5", "\"settings\""}) {
        const Json value = Json::parse(text);
        EXPECT_THROW(DrillSettings::fromJson(value), GameSettingsFormatError) << text;
        EXPECT_THROW(ChallengeSettings::fromJson(value), GameSettingsFormatError) << text;
        EXPECT_THROW(ClaySettings::fromJson(value), GameSettingsFormatError) << text;
        EXPECT_THROW(SportSettings::fromJson(value), GameSettingsFormatError) << text;
        EXPECT_THROW(PatrolSettings::fromJson(value), GameSettingsFormatError) << text;
    }
}

TEST(GameSettingsReaderShapes, IntegersOfRealFieldsAreTakenAsRealsAndWrittenWithAFraction) {
    Json drill = DrillSettings{}.toJson();
    drill["limit"] = 15;
    // Compared as text, because as JSON values 15 and 15.0 are equal and the missing fraction
    // would go unnoticed.
    EXPECT_EQ(compactJson(DrillSettings::fromJson(drill).toJson()["limit"]), "15.0");
    Json clay = ClaySettings{}.toJson();
    clay.erase("clayScale");
    // The removed key falls back to 1.0, the same value as the record's default.
    EXPECT_EQ(ClaySettings::fromJson(clay).clayScale, 1.0);
    Json patrolMap = PatrolSettings{}.toJson();
    patrolMap["minutes"] = 2;
    EXPECT_EQ(compactJson(PatrolSettings::fromJson(patrolMap).toJson()["minutes"]), "2.0");
    // The limit is kept in minutes and converted by seconds(): 2 gives 120.
    EXPECT_DOUBLE_EQ(PatrolSettings::fromJson(patrolMap).seconds(), 120);
}

// Checks one drill kind and one challenge kind in full; the texts of the other kinds are not
// covered by this test.
TEST(GameSettingsKinds, EachKindHasItsFixedTextsAndPaths) {
    const DrillInfo tunnel = DrillInfo::of(DrillKind::tunnel);
    EXPECT_EQ(tunnel.title, "Tunel perspektywy");
    EXPECT_EQ(tunnel.subtitle, "Transport tarczy / zmienne odległości / trafienia w ruchu");
    EXPECT_EQ(tunnel.storageKey, "drill_tunnel_sessions");
    EXPECT_EQ(tunnel.asset, "assets/images/drill-tunnel-v1.png");
    const ChallengeInfo memory = ChallengeInfo::of(ChallengeKind::memory);
    EXPECT_EQ(memory.title, "Refleks i pamięć");
    EXPECT_EQ(memory.subtitle, "Zapamiętaj światła. Odtwórz kolejność.");
    EXPECT_EQ(memory.storageKey, "challenge_memory_sessions");
    EXPECT_EQ(memory.asset, "assets/images/challenge-memory-v1.png");
}

}  // namespace
}  // namespace tarvona
