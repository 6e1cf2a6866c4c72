/*
 * Pins down the stored form of arena sessions and shots: what the reader accepts, which text it
 * gives for a broken rule, and what the writer puts out. The reader tests start from one valid
 * session, change it and turn the result of ArenaSession::fromJson into a string through
 * readOutcome. The writer tests compare exact text and key order, then read the output back and
 * expect an equal object. Rule texts are Polish and part of the expected behaviour, so changing a
 * text, a default or the order of the checks breaks these tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scene/core/arena_record_error.h"
#include "app/scene/core/arena_session.h"

namespace tarvona {
namespace {

// An absent split or target is written as null, not left out, so a case can later replace either
// of them.
Json shotJson(int number, double time, std::optional<double> split, std::optional<int> target) {
    return ArenaShot{.number = number, .time = time, .split = split, .target = target, .source = "laser"}.toJson();
}

// A complete steel arena run of three shots that every rule accepts.
Json storedSession() {
    // The numbers depend on each other: each split is the gap between two times (1.25 - 0.5 and
    // 2.0 - 1.25 are both 0.75), and the duration of 2.5 is above the last time, 2.0. Changing one
    // value here without the others makes cases fail for the wrong reason.
    Json session = Json::object();
    session["version"] = 1;
    session["sceneName"] = "Steel Arena";
    session["goalCount"] = 6;
    session["scoringMode"] = "hit";
    session["modeLabel"] = "Statyczne";
    session["id"] = "1714554187004512_3";
    session["startedAt"] = "2026-05-01T10:00:00.250";
    session["moving"] = false;
    session["status"] = "interrupted";
    session["duration"] = 2.5;
    // The second shot has no target, which makes it a miss; cases that need a shot without a
    // target use it.
    session["shots"] = Json::array(
        {shotJson(1, 0.5, std::nullopt, 0), shotJson(2, 1.25, 0.75, std::nullopt), shotJson(3, 2.0, 0.75, 4)});
    return session;
}

// What the reader makes of a session: "ok", the Polish text of the rule broken,
// or "type" for a value of the wrong type.
std::string readOutcome(const Json& session) {
    // The two exception types keep a broken rule apart from a value of the wrong type. Any other
    // exception leaves this function and fails the test.
    try {
        ArenaSession::fromJson(session);
        return "ok";
    } catch (const ArenaSessionFormatError& error) {
        return error.what();
    } catch (const ArenaRecordTypeError&) {
        return "type";
    }
}

// One text covers the broken shot rules, so only the case name tells which rule a failing case was
// about.
const std::string shotsText = "Nieprawidłowy zapis strzałów";

// A wrong type does not always end as "type": a numeric id and a duration given as text both get
// the text of their rule. Fractions differ by field: points of 10.9 are cut to 10 and pass, while
// a shot number of 3.0 or a target of 2.0 is refused. A split may differ from the gap between the
// times by rounding only: 0.7500005 against 0.75 passes, 0.751 does not. Numbers such as 1e300,
// which fit no integer, count as a wrong type.
TEST(ArenaSessionReader, ChecksEveryRuleWithItsText) {
    const struct {
        const char* name;
        // Changes the session in place; a case that leaves it alone expects "ok".
        std::function<void(Json&)> change;
        std::string expected;
    } cases[] = {
        {"as stored", [](Json&) {}, "ok"},
        {"version 2", [](Json& s) { s["version"] = 2; }, "Nieobsługiwana wersja sesji"},
        {"no version", [](Json& s) { s.erase("version"); }, "Nieobsługiwana wersja sesji"},
        {"upper-case id", [](Json& s) { s["id"] = "Ab1"; }, "Nieprawidłowy identyfikator sesji"},
        {"id with a dot", [](Json& s) { s["id"] = "a.b"; }, "Nieprawidłowy identyfikator sesji"},
        {"empty id", [](Json& s) { s["id"] = ""; }, "Nieprawidłowy identyfikator sesji"},
        {"numeric id", [](Json& s) { s["id"] = 12; }, "Nieprawidłowy identyfikator sesji"},
        {"id with a hyphen", [](Json& s) { s["id"] = "run-2_b"; }, "ok"},
        {"shots numbered 1, 3", [](Json& s) { s["shots"][1]["number"] = 3; }, shotsText},
        {"number 3.0", [](Json& s) { s["shots"][2]["number"] = 3.0; }, "type"},
        {"first shot with a split", [](Json& s) { s["shots"][0]["split"] = 0.5; }, shotsText},
        {"second shot without a split", [](Json& s) { s["shots"][1]["split"] = nullptr; }, shotsText},
        {"split off by 0.001", [](Json& s) { s["shots"][1]["split"] = 0.751; }, shotsText},
        {"split within 0.000001", [](Json& s) { s["shots"][1]["split"] = 0.7500005; }, "ok"},
        {"points 11", [](Json& s) { s["shots"][0]["points"] = 11; }, shotsText},
        {"points 10.9 cut to 10", [](Json& s) { s["shots"][0]["points"] = 10.9; }, "ok"},
        {"points 1e300", [](Json& s) { s["shots"][0]["points"] = 1e300; }, "type"},
        {"points as text", [](Json& s) { s["shots"][0]["points"] = "7"; }, "type"},
        {"x without y", [](Json& s) { s["shots"][0]["x"] = 0.1; }, shotsText},
        {"x and y",
         [](Json& s) {
             // The coordinates come as a pair: both together pass, while x alone is refused in the
             // case above.
             s["shots"][0]["x"] = 0.1;
             s["shots"][0]["y"] = -0.2;
         },
         "ok"},
        {"reaction time above the time", [](Json& s) { s["shots"][0]["reactionTime"] = 0.6; }, shotsText},
        {"reaction time equal to the time", [](Json& s) { s["shots"][0]["reactionTime"] = 0.5; }, "ok"},
        {"negative reaction time", [](Json& s) { s["shots"][0]["reactionTime"] = -0.1; }, shotsText},
        {"no-shoot with -10",
         [](Json& s) {
             // The second shot has no target, so only the points can cause the refusal here. A
             // no-shoot with a target is refused by a rule of its own.
             s["shots"][1]["noShoot"] = true;
             s["shots"][1]["points"] = -10;
         },
         shotsText},
        {"no-shoot with 0 points",
         [](Json& s) {
             s["shots"][1]["noShoot"] = true;
             // Zero points on a no-shoot are accepted, while the penalty of -10 must not be stored
             // as points.
             s["shots"][1]["points"] = 0;
         },
         "ok"},
        {"no-shoot with a target", [](Json& s) { s["shots"][0]["noShoot"] = true; }, shotsText},
        {"target 7 in a field challenge",
         [](Json& s) {
             // The wider target range needs both the challenge mode and the field setting; a hit
             // session refuses the same target 7.
             s["scoringMode"] = "challenge";
             s["sessionSettings"] = {{"challenge", "field"}};
             s["shots"][2]["target"] = 7;
         },
         "ok"},
        {"target 9 in a field challenge",
         [](Json& s) {
             s["scoringMode"] = "challenge";
             s["sessionSettings"] = {{"challenge", "field"}};
             // Target 7 passes in the same mode and 9 does not, so the field range is wider but
             // still bounded.
             s["shots"][2]["target"] = 9;
         },
         shotsText},
        {"target 7 in another challenge",
         [](Json& s) {
             s["scoringMode"] = "challenge";
             // Same mode and target as the accepted field case; only the kind of challenge
             // differs, so that setting decides.
             s["sessionSettings"] = {{"challenge", "cascade"}};
             s["shots"][2]["target"] = 7;
         },
         shotsText},
        {"target 9 of 10 clays",
         [](Json& s) {
             s["scoringMode"] = "clays";
             // In clays the goal count sets the range: with a goal of 10, targets 0 to 9 are
             // valid.
             s["goalCount"] = 10;
             s["shots"][2]["target"] = 9;
         },
         "ok"},
        {"target 10 of 10 clays",
         [](Json& s) {
             s["scoringMode"] = "clays";
             s["goalCount"] = 10;
             // Targets count from zero, so 10 is the first one past a goal of 10.
             s["shots"][2]["target"] = 10;
         },
         shotsText},
        {"target 0 of clays without a goal count",
         [](Json& s) {
             s["scoringMode"] = "clays";
             // The default goal of 6 that the session reports does not help here: without a stored
             // goal count even target 0 is refused in clays.
             s.erase("goalCount");
             s["shots"][2]["target"] = 0;
         },
         shotsText},
        {"target 7 in a hit session", [](Json& s) { s["shots"][2]["target"] = 7; }, shotsText},
        {"negative target", [](Json& s) { s["shots"][2]["target"] = -1; }, shotsText},
        {"target 2.0", [](Json& s) { s["shots"][2]["target"] = 2.0; }, "type"},
        {"duration below the last time", [](Json& s) { s["duration"] = 1.9; }, "Nieprawidłowy czas serii"},
        {"duration as text", [](Json& s) { s["duration"] = "2.5"; }, "Nieprawidłowy czas serii"},
        {"no duration", [](Json& s) { s.erase("duration"); }, "Nieprawidłowy czas serii"},
        {"outcome won", [](Json& s) { s["outcome"] = "won"; }, "Nieprawidłowy wynik sceny"},
        {"outcome duel_win", [](Json& s) { s["outcome"] = "duel_win"; }, "ok"},
        {"startedAt month 13", [](Json& s) { s["startedAt"] = "2026-13-01T10:00:00"; }, "type"},
        {"startedAt with a zone", [](Json& s) { s["startedAt"] = "2026-05-01T10:00:00Z"; }, "type"},
        {"startedAt with an offset", [](Json& s) { s["startedAt"] = "2026-05-01T10:00:00+02:00"; }, "type"},
        {"startedAt without a fraction", [](Json& s) { s["startedAt"] = "2026-05-01T10:00:00"; }, "ok"},
        {"no startedAt", [](Json& s) { s.erase("startedAt"); }, "type"},
        {"moving as text", [](Json& s) { s["moving"] = "false"; }, "type"},
        {"no status", [](Json& s) { s.erase("status"); }, "type"},
        {"goal count 1e300", [](Json& s) { s["goalCount"] = 1e300; }, "type"},
        {"settings as a list", [](Json& s) { s["sessionSettings"] = Json::array(); }, "type"},
        {"shots as an object", [](Json& s) { s["shots"] = Json::object(); }, "type"},
        {"source as a number", [](Json& s) { s["shots"][0]["source"] = 1; }, "type"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one change from leaking into the next.
        Json session = storedSession();
        c.change(session);
        EXPECT_EQ(readOutcome(session), c.expected) << c.name;
    }
}

// Several rules are broken at once, and the text shows which check comes first: version, then id,
// then shots, and only after them duration and outcome. Which of the last two runs first is left
// open, because the broken shots hide both.
TEST(ArenaSessionReader, RulesRunInTheirOrder) {
    Json session = storedSession();
    session["duration"] = -1;
    session["outcome"] = "won";
    session["shots"][1]["number"] = 5;
    EXPECT_EQ(readOutcome(session), shotsText);
    // The earlier faults stay in place, so the new text proves that the id is checked before the
    // shots.
    session["id"] = "A";
    EXPECT_EQ(readOutcome(session), "Nieprawidłowy identyfikator sesji");
    session["version"] = 3;
    EXPECT_EQ(readOutcome(session), "Nieobsługiwana wersja sesji");
}

TEST(ArenaSessionReader, OptionalKeysTakeTheirDefaults) {
    for (const bool moving : {false, true}) {
        Json stored = storedSession();
        // These four keys may be missing. Others, such as status, moving and startedAt, have no
        // default and their absence is an error.
        for (const char* key : {"goalCount", "scoringMode", "sceneName", "modeLabel"}) stored.erase(key);
        stored["moving"] = moving;
        const ArenaSession session = ArenaSession::fromJson(stored);
        EXPECT_EQ(session.goalCount(), 6);
        EXPECT_EQ(session.scoringMode(), "hit");
        EXPECT_EQ(session.sceneName(), "Steel Arena");
        // Without a stored label the text follows the moving flag, which is why the test runs with
        // both values.
        EXPECT_EQ(session.modeLabel(), moving ? "Wahadło" : "Statyczne");
        EXPECT_FALSE(session.outcome());
        EXPECT_FALSE(session.course());
        EXPECT_EQ(session.sessionSettings(), nullptr);
    }
    Json stored = storedSession();
    // A fractional goal count is cut, not rounded: 7.9 gives 7.
    stored["goalCount"] = 7.9;
    EXPECT_EQ(ArenaSession::fromJson(stored).goalCount(), 7);
}

TEST(ArenaShotJson, WritesOnlyWhatThereIs) {
    const Json bare = ArenaShot{.number = 1, .time = 0.4, .source = "mouse"}.toJson();
    // Split and target are written even when empty, as null, while noShoot, reactionTime, points,
    // x and y appear only when set. The comparison is on text, so it also fixes the key order.
    EXPECT_EQ(bare.dump(), R"({"number":1,"time":0.4,"split":null,"target":null,"source":"mouse"})");

    // A no-shoot with zero points and no target is a combination that the reader's rules allow.
    // Points of 0 must still be written, since they are a value and not an absence.
    const ArenaShot full{.noShoot = true,
                         .reactionTime = 0.3,
                         .points = 0,
                         .x = 0.25,
                         .y = -0.5,
                         .number = 2,
                         .time = 0.9,
                         .split = 0.5,
                         .source = "laser"};
    EXPECT_EQ(full.toJson().dump(),
              R"({"noShoot":true,"reactionTime":0.3,"points":0,"x":0.25,"y":-0.5,"number":2,"time":0.9,)"
              R"("split":0.5,"target":null,"source":"laser"})");
    // Reading must restore absent values as absent, otherwise the bare shot would not compare
    // equal.
    EXPECT_EQ(ArenaShot::fromJson(full.toJson()), full);
    EXPECT_EQ(ArenaShot::fromJson(bare), (ArenaShot{.number = 1, .time = 0.4, .source = "mouse"}));
}

TEST(ArenaSessionJson, WrittenSessionsReadBackEqual) {
    // One shot has points, a position and a target, the other a no-shoot mark and a reaction time,
    // so both sets of optional keys make the trip.
    const std::vector<ArenaShot> shots = {
        {.points = 7, .x = 0.1, .y = 0.2, .number = 1, .time = 0.5, .target = 2, .source = "laser"},
        {.noShoot = true, .reactionTime = 0.2, .number = 2, .time = 1.0, .split = 0.5, .source = "mouse"},
    };
    // The start time must survive with no fraction, with whole milliseconds and with single
    // microseconds. 4000 µs is .004 s, so lost leading zeros would show, and 4512 µs needs all six
    // digits.
    for (const int microsecond : {0, 4000, 4512}) {
        const ArenaSession written({.sessionSettings = Json{{"challenge", "field"}, {"stages", Json::array({1})}},
                                    .outcome = "round_limit",
                                    .course = Json{{"stage", 3}},
                                    .id = "1714554187004512_7",
                                    .sceneName = "Wyzwanie",
                                    .scoringMode = "challenge",
                                    .goalCount = 8,
                                    .startedAt = {2026, 2, 28, 23, 59, 59, microsecond},
                                    .moving = true,
                                    .status = "complete",
                                    .duration = 1.75,
                                    .shots = shots});
        const Json json = written.toJson();
        std::vector<std::string> keys;
        // Collects the keys in the order they are written; the optional course, outcome and
        // settings come straight after the version.
        for (const auto& [key, value] : json.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"version", "course", "outcome", "sessionSettings", "sceneName",
                                                  "goalCount", "scoringMode", "modeLabel", "id", "startedAt", "moving",
                                                  "status", "duration", "shots"}));
        // No label was passed to the constructor; the written one comes from the moving flag.
        EXPECT_EQ(json["modeLabel"], "Wahadło");
        // The session goes through compact text and the parser, not just through a Json object, so
        // number and string formatting are tested as well.
        const ArenaSession read = ArenaSession::fromJson(*parseJson(compactJson(json)));
        EXPECT_EQ(read, written) << json["startedAt"];
        EXPECT_EQ(read.startedAt(), written.startedAt());
    }
    const Json minimal =
        ArenaSession({.id = "a", .sceneName = "Steel Arena", .scoringMode = "hit", .goalCount = 6, .status = "active"})
            .toJson();
    // The full session above has 14 keys; without course, outcome and settings 11 remain.
    EXPECT_EQ(minimal.size(), 11u);
    EXPECT_EQ(minimal.begin().key(), "version");
    // A session without a start time is written with the epoch, and a zero fraction still has
    // three digits.
    EXPECT_EQ(minimal["startedAt"], "1970-01-01T00:00:00.000");
}

}  // namespace
}  // namespace tarvona
