// Built-in catalogue, transcribed from the catalogue tables by a one-off script.
#include "app/stage/core/stage_feature_definition.h"

namespace tarvona {

// Used for a new stage and for one stored without a feature list. Only "Zapis sesji" starts
// switched off. hasEnabledFeature finds features by their exact text, so a changed name here no
// longer matches lookups or stored stages that use the old one.
const std::vector<StageFeatureDefinition>& defaultStageFeatures() {
    static const std::vector<StageFeatureDefinition> features{
        {"Dźwięk strzału", true},
        {"Komenda: Strzelec gotów", true},
        {"Losowy start beep", true},
        {"Koniec czasu beep", true},
        {"Gong: dźwięk trafienia", true},
        {"Pokazuj przestrzeliny", true},
        {"Cele ruchome", true},
        {"No-shoot / kary", true},
        {"Zapis sesji", false},
    };
    return features;
}

// The same nine names in the same order, with four more switched off.
const std::vector<StageFeatureDefinition>& natureStageFeatures() {
    static const std::vector<StageFeatureDefinition> features{
        {"Dźwięk strzału", true},
        {"Komenda: Strzelec gotów", true},
        {"Losowy start beep", true},
        {"Koniec czasu beep", false},
        {"Gong: dźwięk trafienia", false},
        {"Pokazuj przestrzeliny", false},
        {"Cele ruchome", true},
        {"No-shoot / kary", false},
        {"Zapis sesji", false},
    };
    return features;
}

}  // namespace tarvona
