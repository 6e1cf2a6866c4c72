#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/stage/core/plane_geometry.h"
#include "app/stage/core/scene_target_motion.h"
#include "engine/core/json.h"

namespace tarvona {

// One placed target of a stage. Indexes point into the stage catalogues and are
// clamped where they are used. An immutable value.
struct StageTargetInstance {
    std::int64_t targetTypeIndex = 0;
    std::int64_t gongIndex = 0;  // gong size when the type is steel
    std::int64_t distanceIndex = 10;
    Point position{0.29, 0.55};  // centre of the target's box, 0..1 of the stage
    double widthScale = 1.0;
    double heightScale = 1.0;
    double appearAtSeconds = 0.0;  // timed targets
    double exposureSeconds = 30.0;
    std::optional<SceneTargetMotion> motion;  // waypoint motion during a run
    std::optional<double> physicalDiameterMeters;
    std::string instruction;
    std::string instructionAudio;
    std::string instructionAudioFile;

    // Throws StageRecordTypeError for a value of the wrong type and the
    // SceneTargetMotionFormatError of a bad "motion". The three instruction
    // texts are kept as stored, not trimmed.
    static StageTargetInstance fromJson(const Json& object);
    // Nine keys always; "motion", "physicalDiameterMeters" and the instruction
    // texts only when set or not empty.
    Json toJson() const;

    // The fields that editing a placed target changes; an omitted one stays as
    // it was. clearMotion removes the motion, whatever motion says. The
    // physical diameter and the instruction texts are always kept.
    struct Changes {
        std::optional<std::int64_t> targetTypeIndex = std::nullopt;
        std::optional<std::int64_t> gongIndex = std::nullopt;
        std::optional<std::int64_t> distanceIndex = std::nullopt;
        std::optional<Point> position = std::nullopt;
        std::optional<double> widthScale = std::nullopt;
        std::optional<double> heightScale = std::nullopt;
        std::optional<double> appearAtSeconds = std::nullopt;
        std::optional<double> exposureSeconds = std::nullopt;
        std::optional<SceneTargetMotion> motion = std::nullopt;
        bool clearMotion = false;
    };
    StageTargetInstance copyWith(const Changes& changes) const;

    friend bool operator==(const StageTargetInstance&, const StageTargetInstance&) = default;
};

}  // namespace tarvona
