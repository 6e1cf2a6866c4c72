#pragma once

#include <string>

#include "engine/core/json.h"

namespace tarvona {

// A described hit zone of a target type, shown in the builder; scoring does not
// read it. An immutable value.
struct TargetHitboxDefinition {
    std::string name;
    std::string description;
    std::string scoreLabel;

    // Throws StageRecordTypeError for a value of the wrong type.
    static TargetHitboxDefinition fromJson(const Json& object);
    Json toJson() const;

    friend bool operator==(const TargetHitboxDefinition&, const TargetHitboxDefinition&) = default;
};

}  // namespace tarvona
