#pragma once

#include <string>
#include <vector>

#include "app/stage/core/stage_configuration.h"

namespace tarvona {

// The texts that tell the shooter what a stage asks: the user's own instructions
// when the stage has some, otherwise the built-in goal of the stage's name (or
// of its category), what to do and the stage's description. Polish; the built-in
// lines are keys of the string table.

// The task lines of a stage.
std::vector<std::string> _scenarioTaskLines(const StageConfiguration& stage);
// Whether the task lines are shown translated: only the built-in ones, when the
// stage's instructions text is empty.
bool taskLinesTranslated(const StageConfiguration& stage);
// What to do, by the first rule of the stage that applies.
std::string _scenarioAction(const StageConfiguration& stage);
// The goal of a stage without a goal of its own name, by its category.
std::string _fallbackScenarioGoal(const std::string& category);

// A whole number of seconds, halves rounded away from zero.
std::string wholeSecondsText(double seconds);

}  // namespace tarvona
