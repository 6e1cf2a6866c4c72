/*
 * Checks the figures and texts an ArenaSession derives from its shots, settings and outcome. Two
 * helpers build shots and sessions with plain values, and each test changes only the fields its
 * figure depends on. Most expectations can be worked out by hand from those few shots. The last
 * test passes a session to the display functions, first in Polish and then in English, to show
 * that the language changes the text without rebuilding the session.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/l10n/session_translators.h"
#include "app/l10n/translated_literals.h"
#include "app/scene/core/arena_session.h"
#include "tests/app_l10n/language_fixture.h"

namespace tarvona {
namespace {

// Shots are half a second apart: number 3 falls at 1.5 s with a split of 0.5, and the first has no
// split.
ArenaShot shot(int number, std::optional<int> target, const char* source = "laser") {
    return {.number = number,
            .time = 0.5 * number,
            .split = number > 1 ? std::optional(0.5) : std::nullopt,
            .target = target,
            .source = source};
}

// A session of the given mode and shots; everything else plain.
ArenaSession session(const char* mode, std::vector<ArenaShot> shots, std::optional<Json> settings = std::nullopt,
                     std::optional<std::string> outcome = std::nullopt, int goal = 6) {
    // The constructor takes shots as given. Tests below set splits that do not fit the times,
    // which the JSON reader would refuse.
    return ArenaSession({.sessionSettings = std::move(settings),
                         .outcome = std::move(outcome),
                         .id = "1_1",
                         .sceneName = "Scena",
                         .scoringMode = mode,
                         .goalCount = goal,
                         .status = "complete",
                         .duration = 10,
                         .shots = std::move(shots)});
}

TEST(ArenaSessionStatistics, PointsCountAndNoShootsCostTen) {
    std::vector<ArenaShot> shots = {shot(1, 0), shot(2, 1), shot(3, std::nullopt)};
    shots[0].points = 7;
    shots[1].points = 7;
    shots[2].noShoot = true;
    const ArenaSession run = session("patrol", shots);
    // 7 + 7 - 10 = 4: the no-shoot costs ten although its own points are not set.
    EXPECT_EQ(run.totalPoints(), 4);
    EXPECT_EQ(run.hits(), 2);
    // The no-shoot has no target, so the same shot counts as a miss and as a no-shoot.
    EXPECT_EQ(run.misses(), 1);
    EXPECT_EQ(run.noShootCount(), 1);
    EXPECT_EQ(run.shotCount(), 3);
}

TEST(ArenaSessionStatistics, SourceOfTheShots) {
    EXPECT_EQ(session("hit", {}).sourceLabel(), "brak strzałów");
    EXPECT_EQ(session("hit", {shot(1, 0), shot(2, 1)}).sourceLabel(), "laser");
    // Different sources in one session give a label of their own instead of the first or the most
    // frequent source.
    EXPECT_EQ(session("hit", {shot(1, 0), shot(2, 1, "mouse")}).sourceLabel(), "mieszane");
    EXPECT_EQ(session("hit", {shot(1, 0, "mouse")}).sourceLabel(), "mysz");
    EXPECT_EQ(session("hit", {shot(1, 0, "demo"), shot(2, 0, "demo")}).sourceLabel(), "demo");
}

TEST(ArenaSessionStatistics, WhatIsWorthSaving) {
    EXPECT_FALSE(session("hit", {}).hasResults());
    // A single miss is enough, because any shot counts as a result.
    EXPECT_TRUE(session("hit", {shot(1, std::nullopt)}).hasResults());
    EXPECT_TRUE(session("hit", {}, std::nullopt, "time_limit").hasResults());
    EXPECT_TRUE(session("patrol", {}, Json{{"encounters", Json::array({"a", "b"})}}).hasResults());
    // An empty list of encounters is no result, and in the next check a filled one does not count
    // outside patrol.
    EXPECT_FALSE(session("patrol", {}, Json{{"encounters", Json::array()}}).hasResults());
    EXPECT_FALSE(session("hit", {}, Json{{"encounters", Json::array({"a"})}}).hasResults());
    EXPECT_TRUE(session("challenge", {}, Json{{"stages", Json::array({1})}}).hasResults());
    // The stages must be a list; text under the same key does not count.
    EXPECT_FALSE(session("challenge", {}, Json{{"stages", "1"}}).hasResults());
    // There are no shots, outcome or settings here, and the course is an empty object, so its mere
    // presence has to be enough.
    const ArenaSession withCourse({.course = Json::object(), .id = "c", .scoringMode = "rings", .status = "active"});
    EXPECT_TRUE(withCourse.hasResults());
    EXPECT_TRUE(withCourse.precision());
}

TEST(ArenaSessionStatistics, SplitsAndTheFirstShot) {
    const ArenaSession empty = session("hit", {});
    EXPECT_TRUE(empty.splits().empty());
    EXPECT_FALSE(empty.bestSplit());
    EXPECT_FALSE(empty.averageSplit());
    EXPECT_FALSE(empty.longestSplit());
    EXPECT_FALSE(empty.firstShot());

    std::vector<ArenaShot> shots = {shot(1, 0), shot(2, 1), shot(3, 2), shot(4, 3)};
    // A split of zero is a real value and must become the best split, not be taken for a missing
    // one.
    shots[1].split = 0.0;
    shots[2].split = 0.9;
    shots[3].split = 0.3;
    const ArenaSession run = session("hit", shots);
    EXPECT_EQ(run.splits(), (std::vector<double>{0.0, 0.9, 0.3}));
    EXPECT_EQ(run.bestSplit(), 0.0);
    // (0.0 + 0.9 + 0.3) / 3 = 0.4. The first shot has no split and is left out; counted as zero it
    // would give 0.3.
    EXPECT_DOUBLE_EQ(*run.averageSplit(), 0.4);
    EXPECT_EQ(run.longestSplit(), 0.9);
    // The first shot is reported by its time, not by a split.
    EXPECT_EQ(run.firstShot(), 0.5);
}

TEST(ArenaSessionStatistics, GroupOfPlacedShots) {
    std::vector<ArenaShot> shots = {shot(1, 0), shot(2, 1), shot(3, 2)};
    shots[0].x = 2.0;
    shots[0].y = 3.0;
    const ArenaSession one = session("rings", shots);
    EXPECT_EQ(one.group().size(), 1u);
    EXPECT_EQ(one.groupX(), 2.0);
    EXPECT_EQ(one.groupY(), 3.0);
    // One placed shot has a centre, but spread and RMS need at least two.
    EXPECT_FALSE(one.groupSpread());
    EXPECT_FALSE(one.groupRms());

    // The shots at (2, 3) and (5, 7) are 3 apart in x and 4 in y, so their distance is 5. The
    // centre is (3.5, 5) and both lie 2.5 from it, which is also the RMS.
    shots[1].x = 5.0;
    shots[1].y = 7.0;
    shots[2].x = 2.0;  // no y: not in the group
    const ArenaSession two = session("rings", shots);
    EXPECT_EQ(two.group().size(), 2u);
    EXPECT_EQ(two.groupX(), 3.5);
    EXPECT_EQ(two.groupY(), 5.0);
    EXPECT_EQ(two.groupSpread(), 5.0);
    EXPECT_DOUBLE_EQ(*two.groupRms(), 2.5);

    EXPECT_FALSE(session("rings", {}).groupX());
}

TEST(ArenaSessionStatistics, ScoreLineOfEveryMode) {
    // Two hits, four shots and one no-shoot give 9 + 5 - 10 = 4 points, and these figures recur in
    // the lines below. Missing rivalHits or escaped settings read as 0. In survival the goal shows
    // only when there are no settings at all: an empty object already drops the "/6". An unknown
    // mode gets the same line as "hit".
    std::vector<ArenaShot> shots = {shot(1, 0), shot(2, 1), shot(3, std::nullopt), shot(4, std::nullopt)};
    shots[0].points = 9;
    shots[1].points = 5;
    shots[3].noShoot = true;
    const struct {
        const char* mode;
        std::optional<Json> settings;
        const char* line;
    } cases[] = {
        {"challenge", std::nullopt, "2/6 celów • 4/30 pkt"},
        {"duel", Json{{"rivalHits", 4}}, "2/6 celów • rywal 4/6"},
        {"duel", std::nullopt, "2/6 celów • rywal 0/6"},
        {"clays", Json{{"escaped", 3}}, "2/6 rzutek • 4 strzałów • odleciały 3"},
        {"clays", std::nullopt, "2/6 rzutek • 4 strzałów • odleciały 0"},
        {"patrol", Json{{"encounters", Json::array({1, 2, 3})}}, "2 trafień • 4 strzałów • 4 pkt • 3 spotkań"},
        {"survival", std::nullopt, "2/6 przeciwników • 4 strzałów • 4 pkt • NO-SHOOT 1"},
        {"survival", Json::object(), "2 przeciwników • 4 strzałów • 4 pkt • NO-SHOOT 1"},
        {"decision", std::nullopt, "4/6 strzałów • 4 pkt • NO-SHOOT 1"},
        {"rings", std::nullopt, "4/6 strzałów • 4 pkt"},
        {"hit", std::nullopt, "2/6 celów"},
        {"other", std::nullopt, "2/6 celów"},
    };
    for (const auto& c : cases) {
        const ArenaSession run = session(c.mode, shots, c.settings);
        EXPECT_EQ(run.scoreSummary(), c.line) << c.mode;
        // Without an outcome the result line is just the score line.
        EXPECT_EQ(run.resultSummary(), c.line) << c.mode;
    }
}

TEST(ArenaSessionStatistics, OnlyTheNineOutcomeKeysHaveLabels) {
    EXPECT_EQ(session("hit", {}, std::nullopt, "reached_player").outcomeLabel(),
              "PRZEGRANA — przeciwnik dotarł do gracza");
    // A known outcome puts its label in front of the score line, separated by a bullet.
    EXPECT_EQ(session("clays", {}, std::nullopt, "target_limit").resultSummary(),
              "SESJA UKOŃCZONA — limit rzutek • 0/6 rzutek • 0 strzałów • odleciały 0");
    // Keys must match exactly, including case; an unknown one gives no label and leaves the score
    // line unchanged.
    for (const char* other : {"won", "DUEL_WIN", ""}) {
        EXPECT_FALSE(session("hit", {}, std::nullopt, other).outcomeLabel()) << other;
        EXPECT_EQ(session("hit", {}, std::nullopt, other).resultSummary(), "0/6 celów") << other;
    }
    EXPECT_FALSE(session("hit", {}).outcomeLabel());
}

// A duel won six plates to four.
ArenaSession wonDuel() {
    std::vector<ArenaShot> shots;
    // Shot numbers count from 1 and targets from 0, so the six shots hit plates 0 to 5.
    for (int i = 0; i < 6; ++i) shots.push_back(shot(i + 1, i));
    return session("duel", shots, Json{{"rivalHits", 4}}, "duel_win");
}

TEST(ArenaSessionStatistics, WonDuelReadsAsItsResultLine) {
    EXPECT_EQ(wonDuel().resultSummary(), "WYGRANA — Twój tor ukończony pierwszy • 6/6 celów • rywal 4/6");
}

using ArenaSessionDisplay = testing::LanguageFixture;

TEST_F(ArenaSessionDisplay, TranslatorsReadTheSessionAsItIs) {
    // One session serves both languages, so the English text cannot come from a session built
    // after the switch.
    const ArenaSession duel = wonDuel();
    EXPECT_EQ(displayedArenaSummary(child, duel),
              QString::fromUtf8("WYGRANA — Twój tor ukończony pierwszy • 6/6 celów • rywal 4/6"));
    // The Polish check has to come before this call, which changes the language for the rest of
    // the test.
    useEnglish();
    EXPECT_EQ(displayedArenaSummary(child, duel), "WIN — your lane finished first • 6/6 targets • opponent 4/6");
    // The helper leaves moving unset, and such a session reads as static.
    EXPECT_EQ(displayedArenaMode(child, duel), "Static");
    EXPECT_EQ(displayedArenaSource(child, duel), "laser");
}

}  // namespace
}  // namespace tarvona
