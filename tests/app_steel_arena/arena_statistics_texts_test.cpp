/*
 * Checks the text layer that turns a recorded arena session into metric tiles, tables, split bars,
 * shot rows and a totals line, with expected values written out by hand. Small builders make the
 * shots and wrap them in a session, which goes straight to the function under test, so no test
 * needs a window or a file. The tests share no changing state and can run in any order. Much of
 * the checking is about absent or wrongly typed settings, which must give a dash, a zero or no
 * table.
 */
#include "app/scene/core/arena_statistics_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvona {
namespace {

// The time comes from this shot's own split times the gaps before it, so shot 3 at 0.5 lands at
// 0.4 + 0.5 × 2 = 1.4 s. Shots built with different splits therefore have times that do not add up
// from one to the next. Shot 1 gets no split even when one is passed.
ArenaShot shot(int number, std::optional<int> target, double split = 0.5) {
    return {.number = number,
            .time = 0.4 + split * (number - 1),
            .split = number > 1 ? std::optional(split) : std::nullopt,
            .target = target,
            .source = "laser"};
}

// Without settings the session holds no value at all, which differs from an empty JSON object; the
// points tile of a survival run depends on that difference.
ArenaSession session(const std::string& mode, std::vector<ArenaShot> shots,
                     std::optional<Json> settings = std::nullopt, int goal = 6, const char* status = "complete") {
    return ArenaSession({.sessionSettings = std::move(settings),
                         .id = "s1",
                         .sceneName = "Scena",
                         .scoringMode = mode,
                         .goalCount = goal,
                         .startedAt = {2025, 3, 5, 9, 5, 3},
                         .status = status,
                         .duration = 12.345,
                         .shots = std::move(shots)});
}

// Keeps the tile order, so comparing the result checks the sequence as well as the presence of the
// tiles.
std::vector<std::string> labels(const std::vector<MetricTile>& tiles) {
    std::vector<std::string> names;
    for (const MetricTile& tile : tiles) names.push_back(tile.label);
    return names;
}

// A missing tile gives a text that differs from the dash of an unknown value, so a failed check
// tells the two apart.
std::string valueOf(const std::vector<MetricTile>& tiles, const std::string& label) {
    for (const MetricTile& tile : tiles) {
        if (tile.label == label) return tile.value;
    }
    return "(none)";
}

// The five tiles that close the list in each scoring mode tested below, in this order.
const std::vector<std::string> always = {"PIERWSZY STRZAŁ", "NAJLEPSZY SPLIT", "ŚREDNI SPLIT", "NAJDŁUŻSZY SPLIT",
                                         "TRAFIENIA / PUDŁA"};

// Takes its list by value because it appends to it; the labels special to a mode come first.
std::vector<std::string> withAlways(std::vector<std::string> first) {
    first.insert(first.end(), always.begin(), always.end());
    return first;
}

TEST(ArenaStatisticsTexts, SecondsStatusAndDate) {
    // An unknown time is a dash, while a very short one such as 0.004 still shows as a number,
    // 0.00 s.
    EXPECT_EQ(seconds(std::nullopt), "—");
    EXPECT_EQ(seconds(1.5), "1.50 s");
    EXPECT_EQ(seconds(0.004), "0.00 s");
    EXPECT_EQ(seconds(12.345), "12.35 s");
    EXPECT_EQ(sessionDate({2025, 3, 5, 9, 5, 3}), "05.03.2025  09:05:03");
    // Day, month and clock parts are padded to two digits, but the year is printed as it is, here
    // with three.
    EXPECT_EQ(sessionDate({987, 12, 31, 23, 59, 59}), "31.12.987  23:59:59");
    EXPECT_EQ(sessionStatus(session("hit", {}, std::nullopt, 6, "complete")), "Ukończona");
    // Active and interrupted runs read the same here, since the text depends on whether the status
    // is complete.
    EXPECT_EQ(sessionStatus(session("hit", {}, std::nullopt, 6, "active")), "Nieukończona");
    EXPECT_EQ(sessionStatus(session("hit", {}, std::nullopt, 6, "interrupted")), "Nieukończona");
}

TEST(ArenaStatisticsTexts, TilesFollowTheScoringMode) {
    // A hit, a miss and a hit, with no reaction times and no positions. So the decision case lists
    // no reaction tile, while the rings case still lists its four group tiles.
    const std::vector<ArenaShot> shots = {shot(1, 0), shot(2, std::nullopt), shot(3, 2)};
    struct Case {
        const char* name;
        ArenaSession session;
        std::vector<std::string> labels;
    };
    // The two challenge cases differ only in their settings: the memory kind adds two answer
    // tiles, even though no answer times are stored here.
    const Case cases[] = {
        {"hit", session("hit", shots), withAlways({"CZAS SERII"})},
        {"duel", session("duel", shots), withAlways({"CZAS SERII"})},
        {"clays", session("clays", shots), withAlways({"CZAS SERII"})},
        {"decision", session("decision", shots), withAlways({"CZAS SERII", "PUNKTY", "BŁĘDY NO-SHOOT"})},
        {"survival", session("survival", shots), withAlways({"CZAS SERII", "PUNKTY", "BŁĘDY NO-SHOOT"})},
        {"patrol", session("patrol", shots), withAlways({"CZAS SERII", "PUNKTY", "SPOTKANIA", "WIRTUALNA TRASA"})},
        {"challenge", session("challenge", shots, Json{{"challenge", "field"}}),
         withAlways({"CZAS SERII", "PUNKTY"})},
        {"memory challenge", session("challenge", shots, Json{{"challenge", "memory"}}),
         withAlways({"CZAS SERII", "PUNKTY", "CZAS ODPOWIEDZI", "PIERWSZY STRZAŁ PO POKAZIE"})},
        {"rings", session("rings", shots),
         withAlways({"CZAS SERII", "PUNKTY", "ROZRZUT (% Ø)", "ŚRODEK X (% Ø)", "ŚRODEK Y (% Ø)",
                     "ŚREDNIE ODDALENIE OD ŚRODKA (% Ø)"})},
    };
    for (const Case& c : cases) EXPECT_EQ(labels(metricTiles(c.session)), c.labels) << c.name;
}

TEST(ArenaStatisticsTexts, TileValues) {
    // Splits of 0.25 and 0.75 give a best of 0.25, a longest of 0.75 and a mean of 0.50. The first
    // shot has no split and must stay out of the mean; counted as zero it would pull it down to
    // 0.33.
    std::vector<ArenaShot> shots = {shot(1, 0), shot(2, std::nullopt, 0.25), shot(3, 2, 0.75)};
    shots[0].points = 7;
    // A no-shoot costs 10 points, so the total is 7 − 10 = −3.
    shots[1].noShoot = true;
    // The mean reaction covers the two shots that have one: (0.5 + 0.8) / 2 = 0.65. Having these
    // times is also what makes the extra tile appear.
    shots[0].reactionTime = 0.5;
    shots[2].reactionTime = 0.8;
    const auto decision = metricTiles(session("decision", shots, std::nullopt, 4));
    EXPECT_EQ(valueOf(decision, "CZAS SERII"), "12.35 s");
    EXPECT_EQ(valueOf(decision, "ŚR. CZAS DO TRAFIENIA CELU"), "0.65 s");
    // The best possible score is the goal times 5, here 4 × 5 = 20, and the total may go below
    // zero.
    EXPECT_EQ(valueOf(decision, "PUNKTY"), "-3 / 20");
    EXPECT_EQ(valueOf(decision, "BŁĘDY NO-SHOOT"), "1");
    EXPECT_EQ(valueOf(decision, "PIERWSZY STRZAŁ"), "0.40 s");
    EXPECT_EQ(valueOf(decision, "NAJLEPSZY SPLIT"), "0.25 s");
    EXPECT_EQ(valueOf(decision, "ŚREDNI SPLIT"), "0.50 s");
    EXPECT_EQ(valueOf(decision, "NAJDŁUŻSZY SPLIT"), "0.75 s");
    EXPECT_EQ(valueOf(decision, "TRAFIENIA / PUDŁA"), "2 / 1");

    // Survival with settings shows only its total; without, the total over goal × 5.
    EXPECT_EQ(valueOf(metricTiles(session("survival", shots, std::nullopt, 4)), "PUNKTY"), "-3 / 20");
    // An empty object already counts as having settings; its content does not matter for dropping
    // the maximum.
    EXPECT_EQ(valueOf(metricTiles(session("survival", shots, Json::object(), 4)), "PUNKTY"), "-3");
    EXPECT_EQ(valueOf(metricTiles(session("challenge", shots, std::nullopt, 4)), "PUNKTY"), "-3 / 20");
    // Rings score up to 10 a target, so the same goal of 4 gives a maximum of 40.
    EXPECT_EQ(valueOf(metricTiles(session("rings", shots, std::nullopt, 4)), "PUNKTY"), "-3 / 40");

    // The last entry is a plain number, yet the tile counts it, because it takes the length of the
    // array. The distance is rounded to whole metres, 123.6 to 124.
    const Json walk = {{"encounters", Json::array({Json::object(), Json::object(), 3})}, {"distance", 123.6}};
    const auto patrol = metricTiles(session("patrol", shots, walk));
    EXPECT_EQ(valueOf(patrol, "SPOTKANIA"), "3");
    EXPECT_EQ(valueOf(patrol, "WIRTUALNA TRASA"), "124 m");
    // Settings of the wrong type must fall back to zero instead of throwing.
    const auto bare = metricTiles(session("patrol", shots, Json{{"encounters", "many"}, {"distance", "far"}}));
    EXPECT_EQ(valueOf(bare, "SPOTKANIA"), "0");
    EXPECT_EQ(valueOf(bare, "WIRTUALNA TRASA"), "0 m");

    // The duration rounds to 3.46 s; the text in place of the first answer's time is treated as an
    // unknown time.
    const auto memory = metricTiles(
        session("challenge", shots, Json{{"challenge", "memory"}, {"answerDuration", 3.456}, {"firstAnswer", "?"}}));
    EXPECT_EQ(valueOf(memory, "CZAS ODPOWIEDZI"), "3.46 s");
    EXPECT_EQ(valueOf(memory, "PIERWSZY STRZAŁ PO POKAZIE"), "—");
}

TEST(ArenaStatisticsTexts, AnOutcomeLeadsTheTiles) {
    // Built by hand because the session helper has no parameter for an outcome.
    const ArenaSession won({.outcome = "duel_win",
                            .id = "d",
                            .sceneName = "Pojedynek",
                            .scoringMode = "duel",
                            .goalCount = 6,
                            .status = "complete",
                            .duration = 4,
                            .shots = {shot(1, 0)}});
    const auto tiles = metricTiles(won);
    // Stops the test here if the list is empty, since front() on an empty vector is undefined.
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles.front().label, "WYNIK RUNDY");
    // Compared with the session's own label, so a change of wording there does not break this
    // check.
    EXPECT_EQ(tiles.front().value, *won.outcomeLabel());
    EXPECT_TRUE(tiles.front().translatedValue);
}

TEST(ArenaStatisticsTexts, RingsGroupInPerCentOfTheDiameter) {
    // Positions are scaled by 50 to become per cent of the diameter: 0.2 gives 10.0 and −0.1 gives
    // −5.0. One shot is enough for a centre but not for a spread or a mean distance.
    std::vector<ArenaShot> one = {shot(1, 0)};
    one[0].x = 0.2;
    one[0].y = -0.1;
    const auto single = metricTiles(session("rings", one));
    EXPECT_EQ(valueOf(single, "ROZRZUT (% Ø)"), "—");
    EXPECT_EQ(valueOf(single, "ŚREDNIE ODDALENIE OD ŚRODKA (% Ø)"), "—");
    EXPECT_EQ(valueOf(single, "ŚRODEK X (% Ø)"), "10.0");
    EXPECT_EQ(valueOf(single, "ŚRODEK Y (% Ø)"), "-5.0");

    // The shots lie 0.5 apart (a 3-4-5 triangle), which is a spread of 25.0. Their centre is
    // (0.15, 0.2), so X is 7.5, and both are 0.25 away from it, which gives 12.5.
    std::vector<ArenaShot> two = {shot(1, 0), shot(2, 1)};
    two[0].x = 0.0;
    two[0].y = 0.0;
    two[1].x = 0.3;
    two[1].y = 0.4;
    const auto pair = metricTiles(session("rings", two));
    EXPECT_EQ(valueOf(pair, "ROZRZUT (% Ø)"), "25.0");
    EXPECT_EQ(valueOf(pair, "ŚRODEK X (% Ø)"), "7.5");
    EXPECT_EQ(valueOf(pair, "ŚREDNIE ODDALENIE OD ŚRODKA (% Ø)"), "12.5");

    // A hit without coordinates does not join the group, so even the centre is unknown.
    const auto none = metricTiles(session("rings", {shot(1, 0)}));
    EXPECT_EQ(valueOf(none, "ŚRODEK X (% Ø)"), "—");
}

TEST(ArenaStatisticsTexts, EncounterTableOfAWalk) {
    // Four entries make three rows: the string is skipped and the numbering comes from the stored
    // number, not from the position in the array.
    const Json walk = {{"encounters",
                        Json::array({Json{{"number", 1}, {"actor", "dzik"}, {"cover", "krzak"}, {"born", 2.5},
                                          {"hitAt", 3.1}, {"reaction", 0.61}},
                                     "not a map",
                                     Json{{"number", 2}, {"actor", "sarna"}, {"cover", "brak"}, {"born", "?"}},
                                     Json{{"number", 3}, {"hitAt", 9}, {"reaction", nullptr}}})}};
    const auto table = encounterTable(session("patrol", {shot(1, 0)}, walk));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns,
              (std::vector<std::string>{"SPOTKANIE", "POSTAĆ", "OSŁONA", "POJAWIENIE", "REAKCJA"}));
    ASSERT_EQ(table->rows.size(), 3u);
    EXPECT_EQ(table->rows[0], (std::vector<std::string>{"1", "dzik", "krzak", "2.50 s", "0.61 s"}));
    // With no time of hit the reaction cell says that nothing was hit. In the next row a hit is
    // recorded but its reaction is null, so the cell is a dash instead.
    EXPECT_EQ(table->rows[1], (std::vector<std::string>{"2", "sarna", "brak", "—", "Brak trafienia"}));
    EXPECT_EQ(table->rows[2], (std::vector<std::string>{"3", "—", "—", "—", "—"}));
    EXPECT_EQ(table->cellTexts[4], CellText::literal);

    // No table comes back when the encounters are not an array, when there are no settings, or
    // when the mode is not patrol, even with valid encounters.
    EXPECT_FALSE(encounterTable(session("patrol", {shot(1, 0)}, Json{{"encounters", "x"}})));
    EXPECT_FALSE(encounterTable(session("patrol", {shot(1, 0)})));
    EXPECT_FALSE(encounterTable(session("hit", {shot(1, 0)}, walk)));
}

TEST(ArenaStatisticsTexts, StageTableOfAChallenge) {
    // The second stage leaves out its duration, goal and reaction to show the fallbacks, and the
    // trailing number is no stage and gives no row.
    const Json stages = Json::array({Json{{"name", "Runda 1 — stop"}, {"duration", 1.234}, {"shots", 4}, {"hits", 3},
                                          {"goal", 4}, {"points", 15}, {"reaction", 0.456}},
                                     Json{{"name", "Runda 2 — start"}, {"shots", 2}, {"hits", 1}, {"points", 5}},
                                     7});
    const auto command =
        stageTable(session("challenge", {shot(1, 0)}, Json{{"challenge", "drill_command"}, {"stages", stages}}));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->columns, (std::vector<std::string>{"RUNDA", "CZAS", "STRZAŁY", "TRAFIENIA", "PUNKTY",
                                                          "PIERWSZA REAKCJA"}));
    ASSERT_EQ(command->rows.size(), 2u);
    // Hits stand over the goal and points over goal × 5, so a goal of 4 gives 3 / 4 and 15 / 20.
    EXPECT_EQ(command->rows[0],
              (std::vector<std::string>{"Runda 1 — stop", "1.23 s", "4", "3 / 4", "15 / 20", "0.46 s"}));
    // Without a goal the stage counts 3 targets.
    EXPECT_EQ(command->rows[1], (std::vector<std::string>{"Runda 2 — start", "—", "2", "1 / 3", "5 / 15", "—"}));
    EXPECT_EQ(command->cellTexts[0], CellText::reactiveStatus);

    // The same stages under another challenge kind: the first column changes its name and the
    // reaction column is gone, though the data still holds a reaction.
    const auto field = stageTable(session("challenge", {shot(1, 0)}, Json{{"challenge", "field"}, {"stages", stages}}));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->columns.front(), "STANOWISKO");
    EXPECT_EQ(field->columns.size(), 5u);
    EXPECT_EQ(field->rows[0].size(), 5u);

    // Neither an empty list nor a value that is not an array makes a table.
    EXPECT_FALSE(stageTable(session("challenge", {shot(1, 0)}, Json{{"stages", Json::array()}})));
    EXPECT_FALSE(stageTable(session("challenge", {shot(1, 0)}, Json{{"stages", Json::object()}})));
}

TEST(ArenaStatisticsTexts, MemorySequenceOfAFinishedMemoryChallenge) {
    // Targets are stored from 0 and shown from 1, so 2, 0, 1 reads 3 → 1 → 2. The string and the
    // fraction 1.5 are dropped, not rounded.
    const Json memory = {{"challenge", "memory"}, {"order", Json::array({2, 0, "x", 1.5, 1})}};
    EXPECT_EQ(memorySequence(session("challenge", {shot(1, 0)}, memory)), "3 → 1 → 2");
    // A missing order still gives a value, an empty text, whereas the unfinished run and the other
    // modes below give none.
    EXPECT_EQ(memorySequence(session("challenge", {shot(1, 0)}, Json{{"challenge", "memory"}})), "");
    EXPECT_FALSE(memorySequence(session("challenge", {shot(1, 0)}, memory, 6, "active")));
    EXPECT_FALSE(memorySequence(session("challenge", {shot(1, 0)}, Json{{"challenge", "field"}})));
    EXPECT_FALSE(memorySequence(session("rings", {shot(1, 0)}, memory)));
}

TEST(ArenaStatisticsTexts, SplitBarsOnePerShotAfterTheFirst) {
    // Heights run from 6 to 40 pixels in proportion to the longest split, here 1.0, so a split of
    // 0.5 gives 6 + 34 × 0.5 = 23.
    const auto bars = splitBars(session("hit", {shot(1, 0), shot(2, std::nullopt, 0.5), shot(3, 1, 1.0)}));
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].fromShot, 1);
    EXPECT_EQ(bars[0].toShot, 2);
    EXPECT_DOUBLE_EQ(bars[0].height, 6 + 34 * 0.5);
    // A bar takes its hit or miss from the shot it ends at: shot 2 missed, although shot 1 before
    // it hit.
    EXPECT_FALSE(bars[0].onTarget);
    EXPECT_DOUBLE_EQ(bars[1].height, 40);
    EXPECT_TRUE(bars[1].onTarget);

    // Splits of 0 divide by 0.001: every bar is 6 pixels high.
    for (const SplitBar& bar : splitBars(session("hit", {shot(1, 0), shot(2, 0, 0), shot(3, 0, 0)}))) {
        EXPECT_DOUBLE_EQ(bar.height, 6);
    }
    EXPECT_TRUE(splitBars(session("hit", {shot(1, 0)})).empty());
}

TEST(ArenaStatisticsTexts, ShotRowCells) {
    ArenaShot first = shot(1, 0);
    ArenaShot noShoot = shot(2, std::nullopt, 0.3);
    // Points are set as well, to prove that the no-shoot text wins over them in the last cell.
    noShoot.noShoot = true;
    noShoot.points = 5;
    // Target 11 is shown as 12, since targets count from 0. The time is 0.4 + 0.7 × 2 = 1.80 s.
    ArenaShot timed = shot(3, 11, 0.7);
    timed.reactionTime = 0.42;
    ArenaShot scored = shot(4, 1, 0.2);
    scored.points = 8;
    struct Case {
        const char* name;
        ArenaShot shot;
        std::array<std::string, 5> cells;
    };
    const Case cases[] = {
        {"first shot on target 0", first, {"1", "0.40 s", "— (start)", "01", "HIT"}},
        {"no-shoot whatever its points", noShoot, {"2", "0.70 s", "0.30 s", "—", "NO-SHOOT −10"}},
        {"reaction", timed, {"3", "1.80 s", "0.70 s", "12", "HIT • 0.42 s"}},
        {"points", scored, {"4", "1.00 s", "0.20 s", "02", "8 pkt"}},
        {"miss", shot(5, std::nullopt), {"5", "2.40 s", "0.50 s", "—", "MISS"}},
    };
    for (const Case& c : cases) EXPECT_EQ(shotRowCells(c.shot, "pkt"), c.cells) << c.name;
}

TEST(ArenaStatisticsTexts, TotalsLineOfADay) {
    std::vector<ArenaSession> runs;
    for (int i = 0; i < 5; ++i) {
        std::vector<ArenaShot> shots;
        const int count = i < 2 ? 9 : 8;  // 42 shots
        // The first six shots of a run hit and the rest miss, so five runs give 30 hits out of 42,
        // or 71.4%.
        for (int n = 1; n <= count; ++n) shots.push_back(shot(n, n <= 6 ? std::optional(0) : std::nullopt));
        ArenaSession::Fields fields{.id = "r" + std::to_string(i),
                                    .scoringMode = "hit",
                                    .status = i < 3 ? "complete" : "interrupted",
                                    .duration = 42,
                                    .shots = shots};
        runs.emplace_back(fields);
    }
    // Pointers are collected after the vector has stopped growing, because an emplace_back that
    // reallocates would leave earlier ones dangling.
    std::vector<const ArenaSession*> all;
    for (const ArenaSession& run : runs) all.push_back(&run);
    const HistoryTotals totals = historyTotals(all);
    EXPECT_EQ(totals.runs, 5);
    EXPECT_EQ(totals.completed, 3);
    EXPECT_EQ(totals.shots, 42);
    EXPECT_EQ(totals.hits, 30);
    // Five runs of 42 s make 210 s, or 3.5 min. With no unreadable files the last part of the line
    // is left out.
    EXPECT_EQ(historyTotalsLine(totals, 0, false),
              "5 serii  •  3 ukończonych  •  42 strzałów  •  3.5 min  •  71.4% trafień");
    EXPECT_EQ(historyTotalsLine(totals, 2, false),
              "5 serii  •  3 ukończonych  •  42 strzałów  •  3.5 min  •  71.4% trafień  •  2 plików nie udało się "
              "odczytać");
    EXPECT_EQ(historyTotalsLine(totals, 1, true),
              "5 runs  •  3 completed  •  42 shots  •  3.5 min  •  71.4% hits  •  1 unreadable files");
    // No shots: the divisor is at least 1.
    EXPECT_EQ(historyTotalsLine(HistoryTotals{.runs = 1}, 0, false),
              "1 serii  •  0 ukończonych  •  0 strzałów  •  0.0 min  •  0.0% trafień");
}

}  // namespace
}  // namespace tarvona
