/*
 * Converts training stages to and from their stored JSON, makes edited copies and checks whether a
 * stage can be used. Reading starts from a default stage and overwrites it key by key, so most
 * fallbacks are the member initialisers of the header. Older records are accepted through an
 * inferred engine, two legacy key names and a main target built from the stage's own indexes;
 * writing uses only the current keys. A new stored field needs its line in both fromJson and
 * toJson, or it is lost on a save and reload.
 */
#include "app/stage/core/stage_configuration.h"

#include <algorithm>

#include "app/stage/core/stage_json.h"
#include "engine/core/text_units.h"
#include "engine/core/letter_case.h"

namespace tarvona {

namespace {

// The engine of a stage stored without one: the two stages with their own
// scenario screens are known by their stored name, exactly as written.
std::string inferredEngine(const Json& object) {
    // The untrimmed reader is used because the name must match exactly: a variant with other
    // capitals or extra spaces falls through to "builder". A missing name does so as well.
    const std::optional<std::string> name = readStageUntrimmedText(object, "name");
    if (name == "Auto Sytuacyjne") return "parking";
    if (name == "Vehicle Escape") return "vehicleEscape";
    return "builder";
}

// A stored integer, or the legacy key's in its place when the newer key is
// absent or null.
std::int64_t readIntegerOrLegacy(const Json& object, const char* key, const char* legacyKey, std::int64_t fallback) {
    // The newer key wins whenever it holds a value, even if the legacy key is also there. With
    // neither, the fallback is returned.
    if (auto value = readStageOptionalInteger(object, key)) return *value;
    return readStageInteger(object, legacyKey, fallback);
}

// The text counterpart of readIntegerOrLegacy, with the same precedence.
std::string readTextOrLegacy(const Json& object, const char* key, const char* legacyKey, std::string_view fallback) {
    if (auto value = readStageOptionalText(object, key)) return *value;
    return readStageText(object, legacyKey, fallback);
}

}  // namespace

StageConfiguration StageConfiguration::fromJson(const Json& object) {
    StageConfiguration stage;
    // value_or evaluates its argument first, so inferredEngine runs even when an engine is stored
    // and only its result is dropped. The stored engine is taken as it stands, not checked against
    // the known names.
    stage.engine = readStageUntrimmedText(object, "engine").value_or(inferredEngine(object));
    stage.name = readStageText(object, "name", stage.name);
    stage.description = readStageText(object, "description", stage.description);
    stage.instructions = readStageText(object, "instructions", stage.instructions);
    // Capitals are restored on reading, so a category stored as "custom" equals "CUSTOM".
    stage.category = upperCaseText(readStageText(object, "category", stage.category));
    stage.favorite = readStageFlag(object, "favorite", false);
    // Indexes are taken over unchecked, since this function does not know the catalogues.
    // isValidFor later tests the background and distance indexes.
    stage.backgroundIndex = readStageInteger(object, "backgroundIndex", stage.backgroundIndex);
    stage.distanceIndex = readStageInteger(object, "distanceIndex", stage.distanceIndex);
    stage.targetTypeIndex = readStageInteger(object, "targetTypeIndex", stage.targetTypeIndex);
    stage.gongIndex = readStageInteger(object, "gongIndex", stage.gongIndex);
    stage.targetScale = readStageDouble(object, "targetScale", stage.targetScale);
    // An out-of-range value is pulled to the nearest limit instead of being rejected: 0.95 becomes
    // 0.8 and -1 becomes 0.
    stage.backgroundDimOpacity =
        std::clamp(readStageDouble(object, "backgroundDimOpacity", stage.backgroundDimOpacity), 0.0, 0.8);
    stage.targetHitboxes =
        readStageList<TargetHitboxDefinition>(object, "targetHitboxes").value_or(std::vector<TargetHitboxDefinition>{});
    // Without a stored list the stage gets the default features, whereas missing hitboxes above
    // give an empty list.
    stage.stageFeatures = readStageList<StageFeatureDefinition>(object, "stageFeatures").value_or(defaultStageFeatures());
    stage.hitSound = readStageText(object, "hitSound", stage.hitSound);
    // A stage stored without a target list gets one target made from its main indexes. This has to
    // follow the reading of those three indexes: with targetTypeIndex 3 and distanceIndex 5
    // stored, the single target carries 3 and 5, and its other fields keep their defaults.
    StageTargetInstance ownTarget;
    ownTarget.targetTypeIndex = stage.targetTypeIndex;
    ownTarget.gongIndex = stage.gongIndex;
    ownTarget.distanceIndex = stage.distanceIndex;
    stage.targets = readStageList<StageTargetInstance>(object, "targets").value_or(std::vector{ownTarget});
    stage.movingObjectIndex =
        readIntegerOrLegacy(object, "movingObjectIndex", "movingTargetTypeIndex", stage.movingObjectIndex);
    stage.movingObjectName = readTextOrLegacy(object, "movingObjectName", "movingTargetName", stage.movingObjectName);
    stage.motionPathIndex = readStageInteger(object, "motionPathIndex", stage.motionPathIndex);
    stage.motionPathName = readStageText(object, "motionPathName", stage.motionPathName);
    stage.motionSpeedIndex = readStageInteger(object, "motionSpeedIndex", stage.motionSpeedIndex);
    stage.motionSpeedName = readStageText(object, "motionSpeedName", stage.motionSpeedName);
    stage.motionDelaySeconds = readStageInteger(object, "motionDelaySeconds", stage.motionDelaySeconds);
    stage.motionRepeatCount = readStageInteger(object, "motionRepeatCount", stage.motionRepeatCount);
    stage.voiceProfileIndex = readStageInteger(object, "voiceProfileIndex", stage.voiceProfileIndex);
    stage.shotSoundIndex = readStageInteger(object, "shotSoundIndex", stage.shotSoundIndex);
    stage.hitMarkerDiameter = readStageDouble(object, "hitMarkerDiameter", stage.hitMarkerDiameter);
    stage.parTimeSeconds = readStageDouble(object, "parTimeSeconds", stage.parTimeSeconds);
    stage.shotLimit = readStageInteger(object, "shotLimit", stage.shotLimit);
    // At least one round is kept: a stored 0 becomes 1, and 50 becomes 30.
    stage.roundCount = std::clamp<std::int64_t>(readStageInteger(object, "roundCount", stage.roundCount), 1, 30);
    stage.autoRepeat = readStageFlag(object, "autoRepeat", false);
    stage.repeatBreakSeconds = readStageInteger(object, "repeatBreakSeconds", stage.repeatBreakSeconds);
    stage.timedTargets = readStageFlag(object, "timedTargets", false);
    // This flag and targetBoardVisible are the two that default to true; the other flags read here
    // are off when missing.
    stage.movingTargets = readStageFlag(object, "movingTargets", true);
    stage.randomizeTargets = readStageFlag(object, "randomizeTargets", false);
    stage.reactionMode = readStageText(object, "reactionMode", stage.reactionMode);
    stage.missReaction = readStageText(object, "missReaction", stage.missReaction);
    stage.lowLight = readStageFlag(object, "lowLight", false);
    stage.speakTargetInstructions = readStageFlag(object, "speakTargetInstructions", false);
    stage.showInactiveTargets = readStageFlag(object, "showInactiveTargets", false);
    stage.targetBoardVisible = readStageFlag(object, "targetBoardVisible", true);
    stage.physicalTargetSheet = readStageFlag(object, "physicalTargetSheet", false);
    stage.advanceOnMiss = readStageFlag(object, "advanceOnMiss", false);
    stage.maxErrors = readStageInteger(object, "maxErrors", stage.maxErrors);
    return stage;
}

// The legacy movingTarget keys are not written, so a stage read from them is stored under the
// movingObject names from then on.
Json StageConfiguration::toJson() const {
    Json json = Json::object();
    json["engine"] = engine;
    json["name"] = name;
    json["description"] = description;
    json["instructions"] = instructions;
    json["category"] = category;
    json["favorite"] = favorite;
    json["backgroundIndex"] = backgroundIndex;
    json["distanceIndex"] = distanceIndex;
    json["targetTypeIndex"] = targetTypeIndex;
    json["gongIndex"] = gongIndex;
    json["targetScale"] = targetScale;
    json["backgroundDimOpacity"] = backgroundDimOpacity;
    // The three nested lists are written even when empty, so that a later read does not take them
    // for missing and put defaults in their place.
    json["targetHitboxes"] = stageJsonList(targetHitboxes);
    json["stageFeatures"] = stageJsonList(stageFeatures);
    json["hitSound"] = hitSound;
    json["targets"] = stageJsonList(targets);
    json["movingObjectIndex"] = movingObjectIndex;
    json["movingObjectName"] = movingObjectName;
    json["motionPathIndex"] = motionPathIndex;
    json["motionPathName"] = motionPathName;
    json["motionSpeedIndex"] = motionSpeedIndex;
    json["motionSpeedName"] = motionSpeedName;
    json["motionDelaySeconds"] = motionDelaySeconds;
    json["motionRepeatCount"] = motionRepeatCount;
    json["voiceProfileIndex"] = voiceProfileIndex;
    json["shotSoundIndex"] = shotSoundIndex;
    json["hitMarkerDiameter"] = hitMarkerDiameter;
    json["parTimeSeconds"] = parTimeSeconds;
    json["shotLimit"] = shotLimit;
    json["roundCount"] = roundCount;
    json["autoRepeat"] = autoRepeat;
    json["repeatBreakSeconds"] = repeatBreakSeconds;
    json["timedTargets"] = timedTargets;
    json["movingTargets"] = movingTargets;
    json["randomizeTargets"] = randomizeTargets;
    json["reactionMode"] = reactionMode;
    json["missReaction"] = missReaction;
    json["lowLight"] = lowLight;
    json["speakTargetInstructions"] = speakTargetInstructions;
    json["showInactiveTargets"] = showInactiveTargets;
    json["targetBoardVisible"] = targetBoardVisible;
    json["physicalTargetSheet"] = physicalTargetSheet;
    json["advanceOnMiss"] = advanceOnMiss;
    json["maxErrors"] = maxErrors;
    return json;
}

// Starts from a full copy, so fields that Changes does not offer carry over untouched. What counts
// is whether an optional is set, not what it holds: an empty instructions text or an empty target
// list does replace the old value.
StageConfiguration StageConfiguration::copyWith(const Changes& changes) const {
    StageConfiguration stage = *this;
    if (changes.category) stage.category = *changes.category;
    if (changes.favorite) stage.favorite = *changes.favorite;
    if (changes.instructions) stage.instructions = *changes.instructions;
    if (changes.missReaction) stage.missReaction = *changes.missReaction;
    if (changes.name) {
        // The new name is compared with this object's name, exactly and including case. Passing
        // the same name keeps the mark, any other clears it, and a stage that was not built-in
        // never gains it.
        stage.builtIn = builtIn && *changes.name == name;
        stage.name = *changes.name;
    }
    if (changes.parTimeSeconds) stage.parTimeSeconds = *changes.parTimeSeconds;
    if (changes.reactionMode) stage.reactionMode = *changes.reactionMode;
    if (changes.targets) stage.targets = *changes.targets;
    if (changes.timedTargets) stage.timedTargets = *changes.timedTargets;
    return stage;
}

bool StageConfiguration::hasFeature(std::string_view featureName) const {
    return hasEnabledFeature(stageFeatures, featureName);
}

// Only the stage's own background and distance indexes are tested; the target type, gong and
// motion indexes, and those inside the targets, are not.
bool StageConfiguration::isValidFor(std::span<const StageBackground> backgrounds,
                                    std::span<const double> distances) const {
    // Negative indexes are ruled out before the cast to unsigned. With 27 distances index 26
    // passes and 27 fails, and an empty list accepts no index.
    const auto inside = [](std::int64_t index, std::size_t size) { return index >= 0 && std::uint64_t(index) < size; };
    // The name is trimmed only for the test, so one made of spaces counts as blank.
    return !trimmedText(name).empty() && inside(backgroundIndex, backgrounds.size()) &&
           inside(distanceIndex, distances.size());
}

}  // namespace tarvona
