#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/stage/core/shot_input.h"
#include "engine/core/json.h"

namespace tarvona {

// One recorded shot of a home run. An immutable value; its JSON form is a shot
// of the session history.
struct ShotRow {
    int number = 0;    // 1 for the first shot of the run
    double time = 0;   // run time of the shot, seconds
    double split = 0;  // seconds since the previous shot; the first shot's split is its time
    int points = 0;
    std::string zone = "MISS";
    bool isHit = false;
    double x = 0;  // stage point, 0..1 of the stage size
    double y = 0;
    ShotAttachment attachment = ShotAttachment::screen;
    double localX = 0;  // 0..1 inside the hit target or moving object
    double localY = 0;
    std::optional<std::int64_t> stageTargetIndex;

    // Keys in the stored order.
    Json toJson() const;
    // Lenient: missing keys give the defaults ("zone" "MISS", "attachment"
    // screen for any other name). Throws StageRecordTypeError for a value of
    // the wrong type.
    static ShotRow fromJson(const Json& object);

    friend bool operator==(const ShotRow&, const ShotRow&) = default;
};

// One rule for what a run's shots add up to, read from the rows alone so that
// stored runs count the same way. A shot on a no-shoot target (zone "NO-SHOOT",
// or a custom no-shoot zone "NO-SHOOT / …") struck the target but is a penalty,
// not a hit: it counts as a shot and an error and takes its points off. Every
// other row with isHit is a hit, penalty points (IDPA's -1, -3) included.
bool isNoShootShot(const ShotRow& shot);
bool countsAsHit(const ShotRow& shot);

struct ShotTally {
    int shots = 0;
    int hits = 0;         // rows that count as hits
    int noShootHits = 0;  // penalties for striking a no-shoot target
    int errors() const { return shots - hits; }
    // hits × 100 / shots, 0 without shots.
    double accuracyPercent() const { return shots == 0 ? 0.0 : double(hits) * 100.0 / double(shots); }
};
template <typename Rows>
ShotTally tallyShots(const Rows& rows) {
    ShotTally tally;
    for (const ShotRow& shot : rows) {
        ++tally.shots;
        if (countsAsHit(shot)) ++tally.hits;
        if (shot.isHit && isNoShootShot(shot)) ++tally.noShootHits;
    }
    return tally;
}

}  // namespace tarvona
