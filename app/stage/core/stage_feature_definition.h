#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace tarvona {

// A named feature switch of a stage ("Koniec czasu beep", "Pokazuj przestrzeliny",
// ...). A feature is on when the stage holds an enabled feature of exactly that
// name. An immutable value.
struct StageFeatureDefinition {
    std::string name;
    bool enabled = false;

    // Throws StageRecordTypeError for a name that is not text; "enabled" is true
    // only for the literal true.
    static StageFeatureDefinition fromJson(const Json& object);
    Json toJson() const;

    friend bool operator==(const StageFeatureDefinition&, const StageFeatureDefinition&) = default;
};

// The features hold an enabled feature of exactly that name.
bool hasEnabledFeature(const std::vector<StageFeatureDefinition>& features, std::string_view name);

// The nine features of a new stage, in order, all enabled but "Zapis sesji".
const std::vector<StageFeatureDefinition>& defaultStageFeatures();
// The same nine names for the nature stages, with the time-limit beep, the gong
// sound, the hit marks and the no-shoot penalties off as well.
const std::vector<StageFeatureDefinition>& natureStageFeatures();

}  // namespace tarvona
