/*
 * Feeds hand-made sessions to the training coach and compares its figures and its Polish or
 * English texts, chosen by the last argument. The shots alone yield the first-shot time, the
 * average split, the hit percentage and the group. The history adds the change from the previous
 * session and the scenario's record. One recommendation is then picked from an ordered set of
 * rules. Where a history is given, it runs from newest to oldest and starts with the analysed
 * session itself, which must not be taken for its own predecessor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage/core/training_coach.h"

namespace tarvona {
namespace {

// Points do not follow from isHit: a miss keeps the default of 5 unless the caller passes another
// value. The default position is the middle of the target, so it has no tendency.
ShotRow shot(int number, double time, double split, int points = 5, bool isHit = true, double localX = 0.5,
             double localY = 0.5) {
    return ShotRow{.number = number,
                   .time = time,
                   .split = split,
                   .points = points,
                   .zone = isHit ? "A" : "MISS",
                   .isHit = isHit,
                   .localX = localX,
                   .localY = localY};
}

// n shots one second apart from a first shot at 1.5 s; the first `misses` of them miss.
SessionRecord run(int n, int misses = 0, double splitSeconds = 0.8) {
    SessionRecord session;
    session.scenarioName = "IPSC Short";
    // The run ends with its last shot: run(4) has shots at 1.5, 2.3, 3.1 and 3.9 s and a total
    // time of 3.9 s.
    session.totalTime = 1.5 + splitSeconds * (n - 1);
    for (int i = 1; i <= n; ++i) {
        // Misses come first, so run(10, 2) misses shots 1 and 2 and scores 8 × 5 = 40.
        const bool hit = i > misses;
        // The first shot's split equals its time, as it is measured from the start. It must stay
        // out of the average split.
        session.shots.push_back(shot(i, 1.5 + splitSeconds * (i - 1), i == 1 ? 1.5 : splitSeconds, hit ? 5 : 0, hit));
        if (hit) session.score += 5;
    }
    return session;
}

// The score and time are set freely and need not match the two shots, because the comparisons use
// only these two values. The hit factor is score divided by time.
SessionRecord scored(std::string scenario, int score, double totalTime) {
    SessionRecord session = run(2);
    session.scenarioName = std::move(scenario);
    session.score = score;
    session.totalTime = totalTime;
    return session;
}

// Searching backwards from position 0 can match only at the very start, so this tests for a
// prefix. Tests use it when the rest of a sentence, or the other conclusions, do not matter.
bool holds(const std::vector<std::string>& texts, const std::string& prefix) {
    for (const std::string& text : texts) {
        if (text.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// The advice given when no other rule applies.
const std::string repeatAdvice = "Powtórz ten sam scenariusz, aby potwierdzić wynik i porównać trend.";
const std::string accuracyAdvice =
    "Następnie uruchom SPORT albo wolny stage punktowy i strzel serię kontrolną na dokładność.";
const std::string harderAdvice = "Zwiększ trudność: skróć limit czasu albo dodaj cel ruchomy/no-shoot.";

TEST(TrainingCoachAnalysis, ASessionWithoutShotsGetsTheFallbackAndZeroes) {
    SessionRecord empty;
    // The empty session is also its own history, which still leaves no earlier one to compare
    // with.
    const SessionTrainingAnalysis analysis = TrainingCoach::analyze(empty, {empty}, false);
    EXPECT_EQ(analysis.conclusions,
              std::vector<std::string>{"Sesja zapisana. Wykonaj kolejną serię, aby zbudować porównanie."});
    EXPECT_EQ(analysis.firstShotSeconds, 0);
    EXPECT_EQ(analysis.averageSplitSeconds, 0);
    EXPECT_EQ(analysis.hitPercent, 0);
    EXPECT_EQ(analysis.spreadPercent, 0);
    EXPECT_EQ(analysis.groupSummary, "Za mało trafień do analizy skupienia. Potrzebne są minimum 2 trafienia.");
    EXPECT_EQ(analysis.bestShotSummary, "Najlepszy strzał: brak danych.");
    EXPECT_EQ(analysis.worstShotSummary, "Najgorszy strzał: brak danych.");
    EXPECT_EQ(analysis.recommendation, repeatAdvice);
    // With no time the hit factor is 0.00 instead of a division by zero.
    EXPECT_EQ(analysis.comparisons, (std::vector<std::string>{"Brak poprzedniej sesji tego scenariusza do porównania.",
                                                              "Rekord scenariusza: 0 pkt / wsp. 0.00."}));
}

TEST(TrainingCoachAnalysis, FirstShotAndSplitLimitsAreInclusive) {
    // 2.00 s and 1.00 s still pass, and a hundredth more does not. The last case shows that faster
    // values get the same conclusions.
    const struct {
        double firstShot;
        double split;
        const char* firstText;
        const char* splitText;
    } cases[] = {
        {2.00, 1.00, "Pierwszy strzał jest w dobrym zakresie", "Splity są równe"},
        {2.01, 1.01, "Pierwszy strzał jest wolny.", "Przejścia między celami są wolne."},
        {0.40, 0.20, "Pierwszy strzał jest w dobrym zakresie", "Splity są równe"},
    };
    for (const auto& c : cases) {
        SessionRecord session;
        // Both shots hit, and the second split is the only one that counts, so the average equals
        // the case's split.
        session.shots = {shot(1, c.firstShot, c.firstShot), shot(2, c.firstShot + c.split, c.split)};
        const SessionTrainingAnalysis analysis = TrainingCoach::analyze(session, {session}, false);
        EXPECT_TRUE(holds(analysis.conclusions, c.firstText)) << c.firstShot;
        EXPECT_TRUE(holds(analysis.conclusions, c.splitText)) << c.split;
        EXPECT_DOUBLE_EQ(analysis.firstShotSeconds, c.firstShot);
        EXPECT_DOUBLE_EQ(analysis.averageSplitSeconds, c.split);
    }
}

TEST(TrainingCoachAnalysis, TooManyMissesFromThirtyPercentOfTheShotsRoundedHalfUp) {
    // The threshold is 30 % of the shots, rounded, but at least 2: five shots give 1.5 and so 2,
    // 25 give 7.5 and so 8, and a single shot gives 0.3, raised to 2.
    const struct {
        int shots;
        int threshold;
    } cases[] = {{1, 2}, {5, 2}, {9, 3}, {10, 3}, {25, 8}};
    for (const auto& c : cases) {
        // One miss short of the threshold is still called stable, even for the single shot that
        // missed.
        const SessionRecord below = run(c.shots, c.threshold - 1);
        const SessionTrainingAnalysis stable = TrainingCoach::analyze(below, {below}, false);
        EXPECT_TRUE(holds(stable.conclusions, "Kontrola trafień wygląda stabilnie: ")) << c.shots;
        EXPECT_NE(stable.recommendation, accuracyAdvice) << c.shots;

        // One shot cannot miss twice, so that case has only its stable half.
        if (c.threshold > c.shots) continue;
        const SessionRecord at = run(c.shots, c.threshold);
        const SessionTrainingAnalysis missing = TrainingCoach::analyze(at, {at}, false);
        EXPECT_TRUE(holds(missing.conclusions, "Za dużo pudeł: " + std::to_string(c.threshold) + " z " +
                                                   std::to_string(c.shots) +
                                                   ". Zwolnij i potwierdzaj obraz przyrządów/celu."))
            << c.shots;
        // The two conclusions about hits exclude each other.
        EXPECT_FALSE(holds(missing.conclusions, "Kontrola trafień")) << c.shots;
        EXPECT_EQ(missing.recommendation, accuracyAdvice) << c.shots;
    }
    // Eight hits of ten: the percentage in the text is that of the hits, not of the misses.
    const SessionTrainingAnalysis ten = TrainingCoach::analyze(run(10, 2), {run(10, 2)}, false);
    EXPECT_TRUE(holds(ten.conclusions, "Kontrola trafień wygląda stabilnie: 80% trafień."));
}

TEST(TrainingCoachAnalysis, RecommendationTakesTheFirstRuleThatHolds) {
    // Each case but the fallback ones breaks just one rule, so the advice shows which rule
    // answered.
    const struct {
        const char* name;
        SessionRecord session;
        std::string advice;
    } cases[] = {
        {"slow start", [] {
             SessionRecord s = run(4);
             // Moves every shot by a second and leaves the splits alone: the first shot is at 2.5
             // s, past the limit of 2 s, while the splits stay at 0.8 s.
             for (ShotRow& row : s.shots) row.time += 1.0;
             return s;
         }(),
         "Następnie wybierz Low Ready First Shot i wykonaj 10 startów bez presji punktowej."},
        {"slow transitions", run(4, 0, 1.2),
         "Następnie wybierz Transition Drill lub Plate Rack 6 i ćwicz przenoszenie między celami."},
        {"17 of 20 is exactly 85 %", run(20, 3), repeatAdvice},
        {"18 of 20", run(20, 2), harderAdvice},
        {"all hits without run time", [] {
             SessionRecord s = run(4);
             // All shots hit, yet harder training is not advised, because without a run time there
             // is no hit factor.
             s.totalTime = 0;
             return s;
         }(),
         repeatAdvice},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrainingCoach::analyze(c.session, {c.session}, false).recommendation, c.advice) << c.name;
    }
    // 85 % exactly does not reach the harder advice, which needs more than that; 18 of 20 is 90 %.
    // An empty history is accepted.
    EXPECT_EQ(TrainingCoach::analyze(run(20, 3), {}, false).hitPercent, 85.0);
}

TEST(TrainingCoachAnalysis, ComparesWithThePreviousSessionOfTheSameScenarioOnly) {
    const SessionRecord session = scored("IPSC Short", 40, 10);  // hit factor 4
    // The second entry differs only in letter case and counts as another scenario. Plate Rack's 90
    // points in 3 s would beat every other entry if scenarios were mixed. The first real
    // predecessor is therefore the 45 points in 9 s.
    const std::vector<SessionRecord> history = {
        session, scored("ipsc short", 10, 1), scored("Plate Rack", 90, 3), scored("IPSC Short", 45, 9),
        scored("IPSC Short", 60, 5)};
    const SessionTrainingAnalysis analysis = TrainingCoach::analyze(session, history, false);
    // 40 − 45 points, 4.00 − 5.00 hit factor; the record is the older 60 in 5 s.
    EXPECT_EQ(analysis.comparisons, (std::vector<std::string>{"Zmiana względem poprzedniej: -5 pkt, -1.00 wsp.",
                                                              "Rekord scenariusza: 60 pkt / wsp. 12.00."}));
    // 40 points stay below the record of 60, so there is no praise.
    EXPECT_FALSE(holds(analysis.conclusions, "Dobra seria"));

    const SessionTrainingAnalysis english = TrainingCoach::analyze(session, history, true);
    EXPECT_EQ(english.comparisons, (std::vector<std::string>{"Change from previous: -5 pts, -1.00 hit factor.",
                                                             "Scenario record: 60 pts / hit factor 12.00."}));
}

TEST(TrainingCoachAnalysis, EqualResultsShowPlusZeroAndCountAsARecord) {
    const SessionRecord session = scored("Stage", 30, 10);
    // The second entry is built from the same values and still counts as the previous session, so
    // equal content does not hide it.
    const SessionTrainingAnalysis analysis =
        TrainingCoach::analyze(session, {session, scored("Stage", 30, 10)}, false);
    // Zero carries a plus sign, in points and in hit factor.
    EXPECT_EQ(analysis.comparisons[0], "Zmiana względem poprzedniej: +0 pkt, +0.00 wsp.");
    EXPECT_TRUE(holds(analysis.conclusions, "Dobra seria: wynik jest równy rekordowi"));

    // 35 points in 5 s give 7.00 against 30 in 10 s with 3.00: five points and 4.00 more.
    const SessionTrainingAnalysis better = TrainingCoach::analyze(scored("Stage", 35, 5), {scored("Stage", 35, 5),
                                                                                          session},
                                                                  false);
    EXPECT_EQ(better.comparisons[0], "Zmiana względem poprzedniej: +5 pkt, +4.00 wsp.");
}

TEST(TrainingCoachAnalysis, TheOnlySessionOfAScenarioIsItsOwnRecord) {
    const SessionRecord session = scored("Stage", 25, 4);
    // The session may be in the history or not: the record covers the analysed session either way,
    // here 25 / 4 = 6.25.
    for (const std::vector<SessionRecord>& history :
         {std::vector<SessionRecord>{session}, std::vector<SessionRecord>{}}) {
        const SessionTrainingAnalysis analysis = TrainingCoach::analyze(session, history, false);
        EXPECT_EQ(analysis.comparisons, (std::vector<std::string>{"Brak poprzedniej sesji tego scenariusza do porównania.",
                                                                  "Rekord scenariusza: 25 pkt / wsp. 6.25."}));
        EXPECT_TRUE(holds(analysis.conclusions, "Dobra seria"));
    }
}

TEST(TrainingCoachAnalysis, ScoreDifferencesOfExtremeScoresDoNotOverflow) {
    const SessionRecord session = scored("Stage", 2147483647, 0);
    // The difference is 2147483647 + 2147483648 = 4294967295, which no 32-bit int can hold. The
    // lowest score is written as a subtraction because 2147483648 itself does not fit an int
    // literal. The time of zero keeps both hit factors at 0.
    const SessionTrainingAnalysis analysis =
        TrainingCoach::analyze(session, {session, scored("Stage", -2147483647 - 1, 0)}, false);
    EXPECT_EQ(analysis.comparisons[0], "Zmiana względem poprzedniej: +4294967295 pkt, +0.00 wsp.");
}

TEST(TrainingCoachAnalysis, GroupCentreSpreadAndTendency) {
    // Positions run from 0 to 1 with y growing downwards, so y = 0.70 means low. Up to 0.08 from
    // the middle counts as centred: 0.42 and 0.58 do, 0.41 and 0.59 do not. A centre at exactly 0,
    // 0 is taken as missing data, not as the upper left corner.
    const struct {
        Point a, b;
        const char* polish;
        const char* english;
    } cases[] = {
        {{0.30, 0.70}, {0.30, 0.70}, "dół-lewo", "down-left"},
        {{0.42, 0.50}, {0.42, 0.50}, "centralnie", "center"},
        {{0.58, 0.42}, {0.58, 0.42}, "centralnie", "center"},
        {{0.59, 0.50}, {0.59, 0.50}, "prawo", "right"},
        {{0.50, 0.41}, {0.50, 0.41}, "góra", "up"},
        {{0.80, 0.10}, {0.70, 0.20}, "góra-prawo", "up-right"},
        {{0, 0}, {0, 0}, "brak danych", "no data"},
    };
    for (const auto& c : cases) {
        SessionRecord session;
        // The miss in the corner must not count: it would pull the centre of the first case from
        // 0.30 to 0.20.
        session.shots = {shot(1, 1, 1, 5, true, c.a.x, c.a.y), shot(2, 2, 1, 5, true, c.b.x, c.b.y),
                         shot(3, 3, 1, 0, false, 0.0, 0.0)};
        const std::string polish = TrainingCoach::analyze(session, {}, false).groupSummary;
        const std::string english = TrainingCoach::analyze(session, {}, true).groupSummary;
        // The tendency is what follows the last colon, so the check is free of the numbers before
        // it.
        EXPECT_EQ(polish.substr(polish.rfind(": ") + 2), std::string(c.polish) + ".") << polish;
        EXPECT_EQ(english.substr(english.rfind(": ") + 2), std::string(c.english) + ".") << english;
    }

    SessionRecord session;
    // The hits lie at 0.2 and 0.6, so the centre is 0.4 and each is 0.2 away from it, which gives
    // the spread of 20 %. The miss at 0.9 is left out of both.
    session.shots = {shot(1, 1, 1, 5, true, 0.2, 0.5), shot(2, 2, 1, 5, true, 0.6, 0.5),
                     shot(3, 3, 1, 0, false, 0.9, 0.9)};
    const SessionTrainingAnalysis analysis = TrainingCoach::analyze(session, {}, false);
    EXPECT_EQ(analysis.groupSummary, "Środek grupy: 40% / 50%, rozrzut 20%, tendencja: lewo.");
    EXPECT_EQ(TrainingCoach::analyze(session, {}, true).groupSummary,
              "Group center: 40% / 50%, spread 20%, tendency: left.");
    EXPECT_NEAR(analysis.spreadPercent, 20, 1e-9);

    session.shots[1].isHit = false;  // one hit alone is no group
    const SessionTrainingAnalysis single = TrainingCoach::analyze(session, {}, false);
    EXPECT_EQ(single.groupSummary, "Za mało trafień do analizy skupienia. Potrzebne są minimum 2 trafienia.");
    EXPECT_EQ(single.spreadPercent, 0);
}

TEST(TrainingCoachAnalysis, BestShotHasMostPointsThenTheShorterSplit) {
    SessionRecord session;
    // Shots 1 and 2 tie at five points, and the split of 0.9 beats 1.0. The quicker shots 3 and 5
    // do not win, since points come first.
    session.shots = {shot(1, 1.0, 1.0, 5), shot(2, 1.9, 0.9, 5), shot(3, 2.5, 0.6, 3), shot(4, 3.5, 1.0, -10, false),
                     shot(5, 3.9, 0.4, 3)};
    // The helper marks each miss as MISS, so the penalty zone is set by hand.
    session.shots[3].zone = "NO-SHOOT";
    const SessionTrainingAnalysis polish = TrainingCoach::analyze(session, {}, false);
    EXPECT_EQ(polish.bestShotSummary, "Najlepszy strzał: #2, A, 5 pkt.");
    EXPECT_EQ(polish.worstShotSummary, "Najgorszy strzał: #4, NO-SHOOT, -10 pkt.");
    const SessionTrainingAnalysis english = TrainingCoach::analyze(session, {}, true);
    EXPECT_EQ(english.bestShotSummary, "Best shot: #2, A, 5 pts.");
    EXPECT_EQ(english.worstShotSummary, "Worst shot: #4, NO-SHOOT, -10 pts.");
}

TEST(TrainingCoachAnalysis, EnglishTextsForAFullAnalysis) {
    SessionRecord session = run(4);
    for (ShotRow& row : session.shots) row.time += 1.0;  // the first shot at 2.5 s
    const SessionTrainingAnalysis analysis = TrainingCoach::analyze(session, {session}, true);
    // The whole list is compared, which fixes the order too: first shot, hits, splits, then the
    // record, which this session holds as the only one in its history.
    EXPECT_EQ(analysis.conclusions,
              (std::vector<std::string>{
                  "Your first shot is slow. Practice responding to the start signal and acquiring the target.",
                  "Hit consistency looks stable: 100% hits.", "Split times are consistent and can be reduced further.",
                  "Good run: this score matches your record or beats earlier sessions."}));
    EXPECT_EQ(analysis.recommendation,
              "Next, select Low Ready First Shot and complete 10 starts without score pressure.");
    // Neither shots nor history: the fallback is the only conclusion.
    EXPECT_EQ(TrainingCoach::analyze(SessionRecord{}, {}, true).conclusions,
              std::vector<std::string>{"Session saved. Complete another run to build a comparison."});
}

TEST(TrainingCoachRules, AverageSplitAndFirstShot) {
    // Empty lists give zero rather than a division by zero or a read of a missing first element.
    EXPECT_EQ(TrainingCoach::averageSplit({}), 0);
    EXPECT_EQ(TrainingCoach::firstShot({}), 0);
    // The first shot's split, zero and negative splits are left out.
    const std::vector<ShotRow> shots = {shot(1, 3.0, 3.0), shot(2, 3.5, 0.5), shot(3, 3.5, 0.0), shot(4, 4.5, 1.0),
                                        shot(5, 0.9, -0.2)};
    // Only 0.5 and 1.0 remain, and their mean is 0.75.
    EXPECT_DOUBLE_EQ(TrainingCoach::averageSplit(shots), 0.75);
    // The first shot is the one with the smallest time, not the first in the list: here it is the
    // last entry, at 0.9 s.
    EXPECT_DOUBLE_EQ(TrainingCoach::firstShot(shots), 0.9);
    // The single split belongs to the first shot, so nothing is left to average.
    EXPECT_EQ(TrainingCoach::averageSplit({shot(1, 2.0, 2.0)}), 0);
    // The plain mean of each axis: (0.2 + 0.4) / 2 and (0.4 + 0.8) / 2.
    const Point centre = TrainingCoach::_center({shot(1, 1, 1, 5, true, 0.2, 0.4), shot(2, 1, 1, 5, true, 0.4, 0.8)});
    EXPECT_NEAR(centre.x, 0.3, 1e-12);
    EXPECT_NEAR(centre.y, 0.6, 1e-12);
    // This zero point is the value that the group text reports as no data.
    EXPECT_EQ(TrainingCoach::_center({}), (Point{0, 0}));
}

}  // namespace
}  // namespace tarvona
