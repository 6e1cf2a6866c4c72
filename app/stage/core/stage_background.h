#pragma once

#include <array>
#include <string>

#include "engine/core/json.h"

namespace tarvona {

// A background picture of the stages: an application asset or a picture file of
// the user's. An immutable value.
struct StageBackground {
    std::string name = "Tło importowane";
    std::string description = "tło importowane";
    std::string source;  // asset path ("assets/…") or file path
    bool isAsset = false;

    // Throws StageRecordTypeError for a value of the wrong type; texts are
    // trimmed, "isAsset" is true only for the literal true.
    static StageBackground fromJson(const Json& object);
    Json toJson() const;

    // A name and a source that are not blank, and either an asset or a file that
    // exists.
    bool isUsable() const;

    friend bool operator==(const StageBackground&, const StageBackground&) = default;
};

// The thirteen built-in backgrounds, in their fixed order: user backgrounds
// follow them in the home's list.
const std::array<StageBackground, 13>& builtInBackgrounds();

}  // namespace tarvona
