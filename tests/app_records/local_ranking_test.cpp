/*
 * Checks that a list of sessions, newest first, is reduced to one best record per shooter and then
 * ordered for display. Score decides first and hit factor, the score divided by the total time,
 * second. Input order settles what is still equal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage/core/local_ranking.h"

namespace tarvona {
namespace {

SessionRecord result(std::string shooter, int score, double totalTime, std::string id = {}) {
    SessionRecord record;
    record.id = std::move(id);
    record.shooterName = std::move(shooter);
    record.score = score;
    record.totalTime = totalTime;
    return record;
}

std::vector<std::string> shootersOf(const std::vector<SessionRecord>& ranking) {
    std::vector<std::string> names;
    for (const SessionRecord& record : ranking) names.push_back(record.shooterName);
    return names;
}

TEST(LocalRanking, KeepsEachShootersBestRecord) {
    // With equal scores of 40, a time of 20 gives the factor 2 and a time of 16 gives 2.5, so the
    // older record wins. A time of 0 counts as factor 0 instead of dividing, and loses to 40 / 100
    // = 0.4.
    const struct {
        const char* name;
        std::vector<SessionRecord> sessions;  // newest first
        const char* keptId;
    } cases[] = {
        {"the higher score", {result("Ala", 30, 10, "new"), result("Ala", 40, 20, "old")}, "old"},
        {"equal scores: the higher hit factor", {result("Ala", 40, 20, "new"), result("Ala", 40, 16, "old")}, "old"},
        {"equal in both: the newer", {result("Ala", 40, 20, "new"), result("Ala", 40, 20, "old")}, "new"},
        {"a run time of 0 has the hit factor 0", {result("Ala", 40, 0, "new"), result("Ala", 40, 100, "old")}, "old"},
    };
    for (const auto& c : cases) {
        const std::vector<SessionRecord> ranking = localRanking(c.sessions);
        ASSERT_EQ(ranking.size(), 1u) << c.name;
        EXPECT_EQ(ranking[0].id, c.keptId) << c.name;
    }
}

TEST(LocalRanking, SortsByScoreThenHitFactorAndKeepsFirstAppearanceOnTies) {
    // Names are matched exactly, so "ala", "Ala" and "Ala " with a trailing space stay three
    // shooters, tied at factor 5 and kept in input order. Bartek's 50 / 5 = 10 puts him ahead of
    // them, and his later 20 is dropped. Ewa's negative score sorts below Franek's 0.
    const std::vector<SessionRecord> sessions = {
        result("ala", 50, 10),  result("Ala", 50, 10),   result("Bartek", 50, 5),  result("Celina", 70, 20),
        result("Darek", 10, 1), result("Ala ", 50, 10),  result("Ewa", -5, 1),     result("Franek", 0, 0),
        result("Bartek", 20, 1)};
    EXPECT_EQ(shootersOf(localRanking(sessions)),
              (std::vector<std::string>{"Celina", "Bartek", "ala", "Ala", "Ala ", "Darek", "Franek", "Ewa"}));
    EXPECT_TRUE(localRanking({}).empty());
}

}  // namespace
}  // namespace tarvona
