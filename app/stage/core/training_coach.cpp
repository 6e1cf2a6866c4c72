/*
 * Measures one shooting session, sets it against earlier sessions of the same scenario and words
 * the findings in Polish or English. TrainingCoach::analyze drives the work: it separates hits
 * from misses, takes the timing from all shots but the grouping from the hits alone, then picks
 * sentences by fixed limits. A result of 0, or the origin for a point, stands for "no data", and
 * the later branches test for it. The miss limit comes from one shared function, so the conclusion
 * and the advice cannot disagree about it.
 */
#include "app/stage/core/training_coach.h"

#include <algorithm>
#include <cmath>

#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

// One text in both languages.
struct Wording {
    const char* polish;
    const char* english;
    // The parameter hides the member of the same name, so the member has to be reached through
    // this->.
    std::string in(bool english) const { return english ? this->english : polish; }
};

const Wording slowFirstShot{
    "Pierwszy strzał jest wolny. Popracuj nad komendą startową i wejściem na cel.",
    "Your first shot is slow. Practice responding to the start signal and acquiring the target."};
const Wording goodFirstShot{"Pierwszy strzał jest w dobrym zakresie dla tego treningu.",
                            "Your first shot is within a good range for this drill."};
const Wording slowSplits{
    "Przejścia między celami są wolne. Zrób serię na płynne przeniesienie wzroku i broni.",
    "Transitions between targets are slow. Practice moving your eyes and firearm smoothly."};
const Wording evenSplits{"Splity są równe i nadają się do dalszego skracania.",
                         "Split times are consistent and can be reduced further."};
const Wording goodRun{"Dobra seria: wynik jest równy rekordowi albo lepszy od poprzednich zapisów.",
                      "Good run: this score matches your record or beats earlier sessions."};
const Wording sessionSaved{"Sesja zapisana. Wykonaj kolejną serię, aby zbudować porównanie.",
                           "Session saved. Complete another run to build a comparison."};
const Wording noPreviousSession{"Brak poprzedniej sesji tego scenariusza do porównania.",
                                "No earlier session for this scenario to compare."};
const Wording tooFewHits{"Za mało trafień do analizy skupienia. Potrzebne są minimum 2 trafienia.",
                         "Too few hits to analyze grouping. At least 2 hits are needed."};

const Wording accuracyNext{
    "Następnie uruchom SPORT albo wolny stage punktowy i strzel serię kontrolną na dokładność.",
    "Next, run SPORT or a slow scored stage and shoot a control series for accuracy."};
const Wording firstShotNext{"Następnie wybierz Low Ready First Shot i wykonaj 10 startów bez presji punktowej.",
                            "Next, select Low Ready First Shot and complete 10 starts without score pressure."};
const Wording transitionsNext{
    "Następnie wybierz Transition Drill lub Plate Rack 6 i ćwicz przenoszenie między celami.",
    "Next, select Transition Drill or Plate Rack 6 and practice target transitions."};
const Wording harderNext{"Zwiększ trudność: skróć limit czasu albo dodaj cel ruchomy/no-shoot.",
                         "Increase difficulty: shorten the time limit or add a moving/no-shoot target."};
const Wording repeatNext{"Powtórz ten sam scenariusz, aby potwierdzić wynik i porównać trend.",
                         "Repeat this scenario to confirm the result and compare trends."};

// The misses from which a session has too many: 30 % of the shots, at least 2,
// halves rounded away from zero.
int missThreshold(std::size_t shots) {
    // Multiplying before dividing keeps the halves exact: 15 shots give 45 / 10 = 4.5 and so 5.
    // Five shots give 1.5, which is raised to 2. An empty session also gets 2, a limit its 0
    // misses cannot reach.
    return int(std::round(std::max(2.0, 3.0 * double(shots) / 10.0)));
}

// Both leads passed in end with "#", so the number follows directly, as in "Best shot: #3, A, 5
// pts.". The zone is inserted as stored, in either language.
std::string shotSummary(const char* polishLead, const char* englishLead, const ShotRow& shot, bool english) {
    return std::string(english ? englishLead : polishLead) + std::to_string(shot.number) + ", " + shot.zone + ", " +
           std::to_string(shot.points) + (english ? " pts." : " pkt.");
}

}  // namespace

double TrainingCoach::averageSplit(const std::vector<ShotRow>& shots) {
    double sum = 0;
    int counted = 0;
    for (const ShotRow& shot : shots) {
        // A shot left out of the sum is left out of the divisor too: splits of 0, 0.4, 0 and 0.6 s
        // on shots 1 to 4 average 0.5 s, not 0.25 s.
        if (shot.number > 1 && shot.split > 0) {
            sum += shot.split;
            ++counted;
        }
    }
    return counted > 0 ? sum / counted : 0.0;
}

double TrainingCoach::firstShot(const std::vector<ShotRow>& shots) {
    if (shots.empty()) return 0;
    // Searches by time instead of taking the front element, so the shots may come in any order.
    return std::min_element(shots.begin(), shots.end(),
                            [](const ShotRow& a, const ShotRow& b) { return a.time < b.time; })
        ->time;
}

Point TrainingCoach::_center(const std::vector<ShotRow>& shots) {
    // Keeps the division below from a count of zero. _direction relies on this exact origin to
    // recognise an empty group.
    if (shots.empty()) return {};
    Point sum;
    for (const ShotRow& shot : shots) sum = sum + Point{shot.localX, shot.localY};
    return sum * (1.0 / double(shots.size()));
}

double TrainingCoach::_spread(const std::vector<ShotRow>& hits, Point centre) {
    // This is a radius about the centre, not the distance between the outermost hits: hits at x
    // 0.4 and 0.6 on one height have their centre at 0.5 and a spread of 0.1. A single far hit
    // sets the result alone.
    if (hits.size() < 2) return 0;
    double widest = 0;
    for (const ShotRow& hit : hits) widest = std::max(widest, std::hypot(hit.localX - centre.x, hit.localY - centre.y));
    return widest;
}

// Small y reads as "up", so y grows downwards. The limits themselves belong to the middle: (0.30,
// 0.70) gives "down-left", while (0.50, 0.42) gives "center".
std::string TrainingCoach::_direction(Point centre, bool english) {
    // _center returns the origin for an empty list, so exactly (0, 0) means no group and not the
    // top left corner.
    if (centre.x == 0 && centre.y == 0) return english ? "no data" : "brak danych";
    // An empty word: the middle on that axis.
    const std::string horizontal = centre.x < 0.42   ? (english ? "left" : "lewo")
                                   : centre.x > 0.58 ? (english ? "right" : "prawo")
                                                     : "";
    const std::string vertical = centre.y < 0.42   ? (english ? "up" : "góra")
                                 : centre.y > 0.58 ? (english ? "down" : "dół")
                                                   : "";
    if (horizontal.empty() && vertical.empty()) return english ? "center" : "centralnie";
    if (horizontal.empty()) return vertical;
    if (vertical.empty()) return horizontal;
    return vertical + "-" + horizontal;
}

std::string TrainingCoach::_percent(double value) { return fixedDecimalText(value * 100, 0) + "%"; }

std::string TrainingCoach::_signed(std::int64_t value) {
    return (value < 0 ? "" : "+") + std::to_string(value);
}

std::string TrainingCoach::_signedDouble(double value) {
    return (value >= 0 ? "+" : "") + fixedDecimalText(value, 2);
}

// The first matching rule wins, so accuracy comes before the start, the start before transitions,
// and harder drills come last. Take 10 shots with 2 misses, a first shot at 1.5 s and an average
// split of 0.8 s: the miss limit is 3, both times pass, 80 % is not above 85, and the advice is to
// repeat the scenario.
std::string TrainingCoach::_recommendation(const SessionRecord& session, int misses, bool english, double hitPercent,
                                           double firstShot, double averageSplit) {
    if (misses >= missThreshold(session.shots.size())) return accuracyNext.in(english);
    if (firstShot > 2) return firstShotNext.in(english);
    if (averageSplit > 1) return transitionsNext.in(english);
    if (hitPercent > 85 && session.hitFactor() > 0) return harderNext.in(english);
    return repeatNext.in(english);
}

SessionTrainingAnalysis TrainingCoach::analyze(const SessionRecord& session, const std::vector<SessionRecord>& history,
                                               bool english) {
    const std::vector<ShotRow>& shots = session.shots;
    std::vector<ShotRow> hits;
    std::copy_if(shots.begin(), shots.end(), std::back_inserter(hits), [](const ShotRow& shot) { return countsAsHit(shot); });
    // Whatever countsAsHit rejects is a miss, so hits and misses add up to the number of shots.
    const int misses = int(shots.size() - hits.size());
    const double hitPercent = shots.empty() ? 0.0 : double(hits.size()) * 100.0 / double(shots.size());
    const double first = firstShot(shots);
    const double split = averageSplit(shots);
    const int threshold = missThreshold(shots.size());
    const Point centre = _center(hits);
    const double spread = _spread(hits, centre);

    // Best first: more points, then the shorter split.
    std::vector<ShotRow> ranked = shots;
    // Misses are ranked as well, so the worst shot may be one. Shots of 5 points at 0.4 s, 5 at
    // 0.3 s and 3 at 0.2 s end up as 5/0.3, 5/0.4, 3/0.2. Full ties keep their order in the
    // session because the sort is stable.
    std::stable_sort(ranked.begin(), ranked.end(), [](const ShotRow& a, const ShotRow& b) {
        return a.points != b.points ? a.points > b.points : a.split < b.split;
    });

    std::vector<const SessionRecord*> scenarioSessions;
    for (const SessionRecord& record : history) {
        // The pointers refer into history, which stays unchanged during the call. Filtering keeps
        // its order, newest first.
        if (record.scenarioName == session.scenarioName) scenarioSessions.push_back(&record);
    }
    // Entry 0 is the session itself, so entry 1 is the one before it. A history in another order,
    // or without the session, would compare against the wrong record.
    const SessionRecord* previous = scenarioSessions.size() >= 2 ? scenarioSessions[1] : nullptr;
    // Starting from the session's own values keeps both records at least as high as this run, even
    // with an empty history. The two maxima are independent and may come from different sessions.
    int recordScore = session.score;
    double recordHitFactor = session.hitFactor();
    for (const SessionRecord* record : scenarioSessions) {
        recordScore = std::max(recordScore, record->score);
        recordHitFactor = std::max(recordHitFactor, record->hitFactor());
    }

    SessionTrainingAnalysis analysis;
    // Exactly 2 s still counts as good. A time of 0 means there is nothing to judge and adds no
    // sentence.
    if (first > 2) {
        analysis.conclusions.push_back(slowFirstShot.in(english));
    } else if (first > 0) {
        analysis.conclusions.push_back(goodFirstShot.in(english));
    }
    if (misses >= threshold) {
        analysis.conclusions.push_back(english ? "Too many misses: " + std::to_string(misses) + " of " +
                                                     std::to_string(shots.size()) +
                                                     ". Slow down and confirm your sight picture."
                                               : "Za dużo pudeł: " + std::to_string(misses) + " z " +
                                                     std::to_string(shots.size()) +
                                                     ". Zwolnij i potwierdzaj obraz przyrządów/celu.");
    } else if (!shots.empty()) {
        const std::string percent = fixedDecimalText(hitPercent, 0);
        analysis.conclusions.push_back(english ? "Hit consistency looks stable: " + percent + "% hits."
                                               : "Kontrola trafień wygląda stabilnie: " + percent + "% trafień.");
    }
    if (split > 1) {
        analysis.conclusions.push_back(slowSplits.in(english));
    } else if (split > 0) {
        analysis.conclusions.push_back(evenSplits.in(english));
    }
    // recordScore is never below the session's score, so this holds exactly when the session
    // equals the record. With an earlier best of 55, a score of 55 or 60 passes and 50 does not;
    // the first run of a scenario passes as well.
    if (session.score >= recordScore && !shots.empty()) analysis.conclusions.push_back(goodRun.in(english));
    // Reached only by a session without shots, since with shots one of the two hit sentences is
    // present.
    if (analysis.conclusions.empty()) analysis.conclusions.push_back(sessionSaved.in(english));

    if (!previous) {
        analysis.comparisons.push_back(noPreviousSession.in(english));
    } else {
        // Widened before subtracting, because the difference of two int scores may not fit an int.
        const std::string scoreChange = _signed(std::int64_t(session.score) - previous->score);
        const std::string factorChange = _signedDouble(session.hitFactor() - previous->hitFactor());
        analysis.comparisons.push_back(english ? "Change from previous: " + scoreChange + " pts, " + factorChange +
                                                     " hit factor."
                                               : "Zmiana względem poprzedniej: " + scoreChange + " pkt, " +
                                                     factorChange + " wsp.");
    }
    const std::string factorRecord = fixedDecimalText(recordHitFactor, 2);
    analysis.comparisons.push_back(
        english ? "Scenario record: " + std::to_string(recordScore) + " pts / hit factor " + factorRecord + "."
                : "Rekord scenariusza: " + std::to_string(recordScore) + " pkt / wsp. " + factorRecord + ".");

    // Takes the figures measured above, so the advice rests on the same numbers as the
    // conclusions.
    analysis.recommendation = _recommendation(session, misses, english, hitPercent, first, split);

    // _spread needs two hits as well; with fewer, its 0 would read as a perfect group.
    if (hits.size() <= 1) {
        analysis.groupSummary = tooFewHits.in(english);
    } else {
        const std::string place = _percent(centre.x) + " / " + _percent(centre.y);
        const std::string width = fixedDecimalText(spread * 100, 0) + "%";
        const std::string tendency = _direction(centre, english);
        analysis.groupSummary = english ? "Group center: " + place + ", spread " + width + ", tendency: " + tendency + "."
                                        : "Środek grupy: " + place + ", rozrzut " + width + ", tendencja: " + tendency +
                                              ".";
    }

    // front() and back() need at least one shot. With exactly one, it is both the best and the
    // worst.
    if (ranked.empty()) {
        analysis.bestShotSummary = english ? "Best shot: no data." : "Najlepszy strzał: brak danych.";
        analysis.worstShotSummary = english ? "Worst shot: no data." : "Najgorszy strzał: brak danych.";
    } else {
        analysis.bestShotSummary = shotSummary("Najlepszy strzał: #", "Best shot: #", ranked.front(), english);
        analysis.worstShotSummary = shotSummary("Najgorszy strzał: #", "Worst shot: #", ranked.back(), english);
    }

    // The numeric fields keep full precision; only the texts are rounded.
    analysis.firstShotSeconds = first;
    analysis.averageSplitSeconds = split;
    analysis.hitPercent = hitPercent;
    analysis.spreadPercent = spread * 100;
    return analysis;
}

}  // namespace tarvona
