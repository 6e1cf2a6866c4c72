/*
 * Carries a placed target between its JSON record and its value type, and makes edited copies.
 * fromJson and toJson share their key names, so a key renamed in one must be renamed in the other
 * or the field is lost on the next load. copyWith leaves its source untouched and returns a new
 * value.
 */
#include "app/stage/core/stage_target_instance.h"

#include "app/stage/core/stage_json.h"

namespace tarvona {

StageTargetInstance StageTargetInstance::fromJson(const Json& object) {
    StageTargetInstance target;
    // Passes the member's current value as the third argument, so the defaults are written down
    // once, in the struct.
    target.targetTypeIndex = readStageInteger(object, "targetTypeIndex", target.targetTypeIndex);
    target.gongIndex = readStageInteger(object, "gongIndex", target.gongIndex);
    target.distanceIndex = readStageInteger(object, "distanceIndex", target.distanceIndex);
    target.position = {readStageDouble(object, "x", target.position.x), readStageDouble(object, "y", target.position.y)};
    target.widthScale = readStageDouble(object, "widthScale", target.widthScale);
    target.heightScale = readStageDouble(object, "heightScale", target.heightScale);
    target.appearAtSeconds = readStageDouble(object, "appearAtSeconds", target.appearAtSeconds);
    target.exposureSeconds = readStageDouble(object, "exposureSeconds", target.exposureSeconds);
    // A missing key and an explicit null both leave motion unset; null never reaches
    // SceneTargetMotion::fromJson.
    const auto motion = object.find("motion");
    if (motion != object.end() && !motion->is_null()) target.motion = SceneTargetMotion::fromJson(*motion);
    target.physicalDiameterMeters = readStageOptionalDouble(object, "physicalDiameterMeters");
    // Absent and empty text become the same empty string, which is why toJson can leave empty
    // texts out without changing what is read back.
    target.instruction = readStageUntrimmedText(object, "instruction").value_or("");
    target.instructionAudio = readStageUntrimmedText(object, "instructionAudio").value_or("");
    target.instructionAudioFile = readStageUntrimmedText(object, "instructionAudioFile").value_or("");
    return target;
}

Json StageTargetInstance::toJson() const {
    Json json = Json::object();
    json["targetTypeIndex"] = targetTypeIndex;
    json["gongIndex"] = gongIndex;
    json["distanceIndex"] = distanceIndex;
    // The position is flattened into two top-level keys, x and y, as fromJson expects.
    json["x"] = position.x;
    json["y"] = position.y;
    json["widthScale"] = widthScale;
    json["heightScale"] = heightScale;
    json["appearAtSeconds"] = appearAtSeconds;
    json["exposureSeconds"] = exposureSeconds;
    if (motion) json["motion"] = motion->toJson();
    if (physicalDiameterMeters) json["physicalDiameterMeters"] = *physicalDiameterMeters;
    if (!instruction.empty()) json["instruction"] = instruction;
    if (!instructionAudio.empty()) json["instructionAudio"] = instructionAudio;
    if (!instructionAudioFile.empty()) json["instructionAudioFile"] = instructionAudioFile;
    return json;
}

StageTargetInstance StageTargetInstance::copyWith(const Changes& c) const {
    // Starting from a full copy keeps the members that Changes does not list.
    StageTargetInstance t = *this;
    t.targetTypeIndex = c.targetTypeIndex.value_or(t.targetTypeIndex);
    t.gongIndex = c.gongIndex.value_or(t.gongIndex);
    t.distanceIndex = c.distanceIndex.value_or(t.distanceIndex);
    t.position = c.position.value_or(t.position);
    t.widthScale = c.widthScale.value_or(t.widthScale);
    t.heightScale = c.heightScale.value_or(t.heightScale);
    t.appearAtSeconds = c.appearAtSeconds.value_or(t.appearAtSeconds);
    t.exposureSeconds = c.exposureSeconds.value_or(t.exposureSeconds);
    // An empty optional means "keep", so it cannot also mean "remove"; the separate flag does that
    // and is tested first, so it wins over a motion given with it.
    if (c.clearMotion) {
        t.motion.reset();
    } else if (c.motion) {
        t.motion = c.motion;
    }
    return t;
}

}  // namespace tarvona
