#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/stage/core/stage_background.h"
#include "app/stage/core/stage_feature_definition.h"
#include "app/stage/core/stage_target_instance.h"
#include "app/stage/core/target_hitbox_definition.h"
#include "engine/core/json.h"

namespace tarvona {

// One training scenario of the home: background, placed targets, moving object,
// timing and how targets react to hits and misses. Indexes point into the stage
// catalogues (built-in entries first, then the user's) and are clamped where
// they are used. An immutable value: changes make a new stage with copyWith.
struct StageConfiguration {
    // The engine that runs the stage: "builder" (the home's projection stage),
    // "parking" or "vehicleEscape" (their own scenario screens).
    std::string engine = "builder";
    // Marks the built-in stages, whose name and description are translated when
    // shown. Never written; always false when read.
    bool builtIn = false;
    std::string name = "Bez nazwy";  // stages are told apart by name, ignoring case
    std::string description;
    std::string instructions;  // empty: the built-in goal text of the stage name
    std::string category = "CUSTOM";  // in capitals
    bool favorite = false;
    std::int64_t backgroundIndex = 0;
    std::int64_t distanceIndex = 10;
    std::int64_t targetTypeIndex = 0;  // the main target type
    std::int64_t gongIndex = 0;
    double targetScale = 1.0;
    double backgroundDimOpacity = 0.6;  // 0..0.8
    std::vector<TargetHitboxDefinition> targetHitboxes;  // described zones of the main type
    std::vector<StageFeatureDefinition> stageFeatures = defaultStageFeatures();
    std::string hitSound = "suchy hit";
    std::vector<StageTargetInstance> targets{StageTargetInstance{}};
    std::int64_t movingObjectIndex = 0;
    std::string movingObjectName = "Postać treningowa";
    std::int64_t motionPathIndex = 0;
    std::string motionPathName = "Lewo-prawo";
    std::int64_t motionSpeedIndex = 1;
    std::string motionSpeedName = "Średnio";
    std::int64_t motionDelaySeconds = 1;
    std::int64_t motionRepeatCount = 4;
    std::int64_t voiceProfileIndex = 0;
    std::int64_t shotSoundIndex = 0;
    double hitMarkerDiameter = 30.0;  // logical pixels
    double parTimeSeconds = 10.0;
    std::int64_t shotLimit = 0;  // 0: no limit
    std::int64_t roundCount = 1;  // 1..30
    bool autoRepeat = false;
    std::int64_t repeatBreakSeconds = 2;
    bool timedTargets = false;
    bool movingTargets = true;
    bool randomizeTargets = false;
    std::string reactionMode = "standard";  // "standard", "hideOnHit", "sequence", "stopOnNoShoot"
    std::string missReaction = "none";      // "none", "penalty", "escape", "endOnMiss"
    bool lowLight = false;
    bool speakTargetInstructions = false;
    bool showInactiveTargets = false;
    bool targetBoardVisible = true;
    bool physicalTargetSheet = false;
    bool advanceOnMiss = false;
    std::int64_t maxErrors = -1;  // -1: no limit

    // Reads a stored stage. Throws StageRecordTypeError for a value of the wrong
    // type, and the format errors of a bad target motion or bad custom rules.
    static StageConfiguration fromJson(const Json& object);
    // All 44 stored keys in their fixed order; builtIn is not written.
    Json toJson() const;

    // The fields that editing a stage changes; an omitted one stays as it was.
    struct Changes {
        std::optional<std::string> category = std::nullopt;
        std::optional<bool> favorite = std::nullopt;
        std::optional<std::string> instructions = std::nullopt;
        std::optional<std::string> missReaction = std::nullopt;
        std::optional<std::string> name = std::nullopt;
        std::optional<double> parTimeSeconds = std::nullopt;
        std::optional<std::string> reactionMode = std::nullopt;
        std::optional<std::vector<StageTargetInstance>> targets = std::nullopt;
        std::optional<bool> timedTargets = std::nullopt;
    };
    // A built-in stage stays built-in unless it gets another name.
    StageConfiguration copyWith(const Changes& changes) const;

    // An enabled feature of exactly that name.
    bool hasFeature(std::string_view featureName) const;
    // A name that is not blank, and background and distance indexes inside the
    // two lists.
    bool isValidFor(std::span<const StageBackground> backgrounds, std::span<const double> distances) const;

    friend bool operator==(const StageConfiguration&, const StageConfiguration&) = default;
};

}  // namespace tarvona
