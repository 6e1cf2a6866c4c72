/*
 * Turns the live run into the ArenaSession that the screen saves to the history and shows in the
 * report. Ended stages come from the stored records, and an active stage adds a provisional record
 * to a local copy, so a snapshot can be taken in mid-stage without changing the model. That one
 * list goes into the course map and is also flattened into the session's shots.
 */
#include "app/qualification/core/qualification_model.h"

namespace tarvona {

Json QualificationModel::courseMap(const Json& stages) const {
    Json course = Json::object();
    course["version"] = 1;
    course["program"] = "fbi2019";
    course["practice"] = practice();
    course["targetScale"] = _targetScale;
    course["stages"] = stages;
    course["maximumPoints"] = maximumPoints();
    course["outcome"] = outcome();
    course["proceduresConfirmed"] = _proceduresConfirmed;
    course["shooterDistanceMeters"] = _settings.shooterDistanceMeters;
    course["imageWidthMeters"] = _settings.imageWidthMeters;
    course["distanceCalibrated"] = _settings.distanceCalibrated;
    course["scoringPolicy"] = scoringPolicy;
    return course;
}

ArenaSession QualificationModel::snapshot() const {
    Json stages(_stageRecords);
    if (active()) stages.push_back(provisionalRecord());

    // The run's shots in stage order, timed from the first stage's signal: each
    // stage starts where the earlier stages' durations add up to.
    std::vector<ArenaShot> shots;
    // If the first stage lasted 6 s with its last shot at 5.2, a shot at 1.5 in the second stage
    // gets the time 7.5 and the split 2.3.
    double offset = 0;
    for (const Json& record : stages) {
        for (const Json& stored : record.at("shots")) {
            const ArenaShot stageShot = ArenaShot::fromJson(stored);
            const double time = stageShot.time + offset;
            shots.push_back({.points = stageShot.points,
                             .x = stageShot.x,
                             .y = stageShot.y,
                             .number = static_cast<int>(shots.size()) + 1,
                             .time = time,
                             .split = shots.empty() ? std::nullopt : std::optional<double>(time - shots.back().time),
                             .target = stageShot.target,
                             .source = stageShot.source});
        }
        // Added after the record's own shots, so it moves only later stages; the final sum is the
        // session's duration.
        offset += record.at("duration").get<double>();
    }

    // practice() must imply that _practiceStage holds a value, since it is dereferenced here;
    // index 3 reads "Trening serii 4".
    return ArenaSession({
        .course = courseMap(stages),
        .id = _id,
        .sceneName = "FBI Qualification — 2019",
        .modeLabel = practice() ? "Trening serii " + std::to_string(*_practiceStage + 1) : "Pełny przebieg 2019",
        .scoringMode = "rings",
        .goalCount = practice() ? stage().rounds : 50,
        .startedAt = _startedAt,
        .moving = false,
        .status = _phase == QualificationPhase::complete      ? "complete"
                  : _phase == QualificationPhase::interrupted ? "interrupted"
                                                              : "active",
        .duration = offset,
        .shots = std::move(shots),
    });
}

}  // namespace tarvona
