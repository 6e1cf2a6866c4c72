#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/stage/core/stage_configuration.h"

namespace tarvona {

// The stage's settings in words, as the scenario information lists them, in
// Polish: "Kategoria: ", "Tło: ", "Cele: ", "PAR: ", "Limit strzałów: ",
// "Start: ", "Ekspozycja: ", "Losowość: ", "Reakcja celu: ", "Pudło: ",
// "Low-light: ", each followed by its value, then "Funkcje: " with the enabled
// features (each through featureName, joined by ", ") when any is left besides
// the five that every run has anyway. typeNames are the names of the target
// types that the stage's targets point into.
std::vector<std::string> scenarioSettingsLines(const StageConfiguration& stage, const std::string& backgroundName,
                                               const std::vector<std::string>& typeNames,
                                               const std::function<std::string(const std::string&)>& featureName);

// The number of targets, " x " and the distinct names of their types (each index
// clamped into typeNames) in order of first appearance, joined by ", ";
// "brak celów" for a stage without targets.
std::string _scenarioTargetSummary(const StageConfiguration& stage, const std::vector<std::string>& typeNames);

}  // namespace tarvona
