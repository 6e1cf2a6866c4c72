/*
 * Turns a stored session back into plain facts and those into the Polish texts of a report.
 * QualificationReportFacts::of does the reading of the course JSON, and it is lenient: a field
 * that is absent or of the wrong type becomes a zero, false, empty or missing value instead of an
 * error. The verdict, title, subtitle and row functions then work on those values without touching
 * the JSON.
 */
#include "app/qualification/core/qualification_report_texts.h"

#include <cmath>
#include <limits>

#include "engine/core/checked_convert.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

// The pointer leads into the given object and is good only as long as that object is; a stored
// null counts as absent.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::optional<double> numberOf(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

// An unusable field reads as 0 and cannot be told from a stored 0; use numberOf where that
// difference matters.
int integerOf(const Json& object, const char* key) {
    const auto value = numberOf(object, key);
    return value ? clampTruncate<int>(*value) : 0;
}

// Only a JSON true counts; a number 1 or the string "true" reads as false.
bool flagOf(const Json& object, const char* key) {
    const Json* value = member(object, key);
    return value && value->is_boolean() && value->get<bool>();
}

std::vector<ArenaShot> shotsOf(const Json& record) {
    std::vector<ArenaShot> shots;
    const Json* list = member(record, "shots");
    if (!list || !list->is_array()) return shots;
    for (const Json& stored : *list) {
        // The try sits inside the loop so that one unreadable shot costs only itself, not the rest
        // of the stage.
        try {
            shots.push_back(ArenaShot::fromJson(stored));
        } catch (const std::exception&) {
            // A shot that cannot be read leaves no row and no hole.
        }
    }
    return shots;
}

QualificationReportStage stageOf(const Json& record) {
    const Json* instruction = member(record, "instruction");
    return {.index = integerOf(record, "index"),
            .yards = integerOf(record, "yards"),
            .rounds = integerOf(record, "rounds"),
            .limit = integerOf(record, "limit"),
            .instruction = instruction && instruction->is_string() ? instruction->get<std::string>() : std::string(),
            .points = integerOf(record, "points"),
            .missing = integerOf(record, "missing"),
            .extra = integerOf(record, "extra"),
            .interrupted = flagOf(record, "interrupted"),
            .shots = shotsOf(record)};
}

std::string seconds(double value) { return fixedDecimalText(value, 2) + " s"; }

}  // namespace

QualificationReportFacts QualificationReportFacts::of(const ArenaSession& session) {
    QualificationReportFacts facts;
    facts.complete = session.status() == "complete";
    facts.total = session.totalPoints();
    // Without a course the remaining facts keep their defaults.
    if (!session.course()) return facts;
    const Json& course = *session.course();
    facts.practice = flagOf(course, "practice");
    // Looked up without member() because null must not count as absent here: a missing scale keeps
    // the default, while null or text becomes NaN, which the verdict treats as a changed scale.
    if (const auto scale = course.find("targetScale"); scale != course.end()) {
        facts.scale = scale->is_number() ? scale->get<double>() : std::numeric_limits<double>::quiet_NaN();
    }
    facts.maximumPoints = integerOf(course, "maximumPoints");
    facts.proceduresConfirmed = flagOf(course, "proceduresConfirmed");
    facts.shooterDistanceMeters = numberOf(course, "shooterDistanceMeters");
    facts.imageWidthMeters = numberOf(course, "imageWidthMeters");
    if (const Json* stages = member(course, "stages"); stages && stages->is_array()) {
        for (const Json& record : *stages) {
            if (!record.is_object()) continue;
            facts.stages.push_back(stageOf(record));
            // Summed from the stages that were read, so a skipped entry adds no extra shots.
            facts.extras += facts.stages.back().extra;
        }
    }
    return facts;
}

QualificationReportVerdict qualificationReportVerdict(const QualificationReportFacts& facts) {
    // The first match wins, so the point thresholds apply only to a complete, full-course run at
    // standard scale without extra shots. A total of 79 is below the threshold, 80 to 89 reach the
    // first and 90 the second.
    if (!facts.complete) return {"PRZEBIEG NIEUKOŃCZONY", std::nullopt};
    // The second value is the scale in percent: 0.75 gives 75.
    if (!(facts.scale == 1.0)) return {"TRENING ZE ZMIENIONĄ SKALĄ", checkedRound<int>(facts.scale * 100)};
    if (facts.practice) return {"TRENING WYBRANEJ SERII", std::nullopt};
    if (facts.extras >= 1) return {"POZA STANDARDEM — NADMIAR STRZAŁÓW", std::nullopt};
    if (facts.total < 80) return {"PONIŻEJ PROGU 80%", std::nullopt};
    if (facts.total < 90) return {"PRÓG 80% OSIĄGNIĘTY", std::nullopt};
    return {"PRÓG 90% OSIĄGNIĘTY", std::nullopt};
}

std::string qualificationStageTitle(const QualificationReportStage& stage) {
    // The long long operands keep the sum and the product from overflowing on extreme stored
    // integers. Index 0 with 3 yards, 6 rounds and 10 points reads "Seria 1 • 3 yd • 10/12 pkt".
    return "Seria " + std::to_string(stage.index + 1LL) + " • " + std::to_string(stage.yards) + " yd • " +
           std::to_string(stage.points) + "/" + std::to_string(stage.rounds * 2LL) + " pkt";
}

std::string qualificationStageSubtitle(const QualificationReportStage& stage) {
    // The first number counts the shots that could be read, while missing and extra are the stored
    // values, so they need not add up.
    std::string text = std::to_string(stage.shots.size()) + "/" + std::to_string(stage.rounds) +
                       " strzałów • limit " + std::to_string(stage.limit) + " s • brak: " +
                       std::to_string(stage.missing) + " • nadmiar: " + std::to_string(stage.extra);
    if (stage.interrupted) text += " • przerwana";
    return text;
}

QualificationShotRow qualificationShotRow(const ArenaShot& shot, int rounds) {
    // A shot without a split is labelled as the first one. The number decides what is extra: shot
    // 7 of 6 rounds shows 0 points whatever its record holds.
    return {"#" + std::to_string(shot.number),
            seconds(shot.time) + "   •   " + (shot.split ? "+" + seconds(*shot.split) : "pierwszy strzał"),
            shot.number > rounds ? "NADMIAR • 0 pkt" : std::to_string(shot.points.value_or(0)) + " pkt"};
}

std::string qualificationStartText(const LocalDateTime& startedAt) {
    // Nineteen characters keep date and time down to the second: ten of date, the separator at
    // position 10, which becomes a space, and eight of time.
    std::string text = localDateTimeText(startedAt, DateTimeFraction::milliseconds).substr(0, 19);
    text[10] = ' ';
    return text;
}

}  // namespace tarvona
