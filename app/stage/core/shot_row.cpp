/*
 * Stores recorded shots as JSON and decides which of them count as hits. The decision rests on the
 * zone text and isHit alone, so a row read back from storage is judged like a fresh one.
 */
#include "app/stage/core/shot_row.h"


#include "app/stage/core/stage_json.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

int readSmallInteger(const Json& object, const char* key) {
    return clampTruncate<int>(readStageDouble(object, key, 0));
}

}  // namespace

bool isNoShootShot(const ShotRow& shot) {
    // The prefix includes the separator: "NO-SHOOT / X" matches, but a zone called "NO-SHOOTER"
    // does not.
    return shot.zone == "NO-SHOOT" || shot.zone.starts_with("NO-SHOOT / ");
}

// isHit alone is not enough. Of three rows, one hit, one struck no-shoot and one miss, tallyShots
// gets 3 shots, 1 hit, 1 no-shoot hit and 2 errors.
bool countsAsHit(const ShotRow& shot) { return shot.isHit && !isNoShootShot(shot); }

Json ShotRow::toJson() const {
    Json object = Json::object();
    object["number"] = number;
    object["time"] = time;
    object["split"] = split;
    object["points"] = points;
    object["zone"] = zone;
    object["isHit"] = isHit;
    object["x"] = x;
    object["y"] = y;
    object["attachment"] = shotAttachmentName(attachment);
    object["localX"] = localX;
    object["localY"] = localY;
    // Null stands for no stage target, which keeps it apart from index 0.
    object["stageTargetIndex"] = stageTargetIndex ? Json(*stageTargetIndex) : Json(nullptr);
    return object;
}

ShotRow ShotRow::fromJson(const Json& object) {
    ShotRow row;
    row.number = readSmallInteger(object, "number");
    row.time = readStageDouble(object, "time", 0);
    row.split = readStageDouble(object, "split", 0);
    row.points = readSmallInteger(object, "points");
    row.zone = readStageText(object, "zone", "MISS");
    row.isHit = readStageFlag(object, "isHit", false);
    row.x = readStageDouble(object, "x", 0);
    row.y = readStageDouble(object, "y", 0);
    // The names must match those of shotAttachmentName, which writes them.
    row.attachment = readStageText(object, "attachment", "screen") == "movingObject" ? ShotAttachment::movingObject
                                                                                   : ShotAttachment::screen;
    row.localX = readStageDouble(object, "localX", 0);
    row.localY = readStageDouble(object, "localY", 0);
    row.stageTargetIndex = readStageOptionalInteger(object, "stageTargetIndex");
    return row;
}

}  // namespace tarvona
