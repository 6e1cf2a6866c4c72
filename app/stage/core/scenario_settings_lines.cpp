/*
 * Describes a stage's settings as a list of label and value lines. scenarioSettingsLines builds
 * the fixed lines in one initializer, taking the target summary and the mode words from the
 * helpers, and appends the feature line only when it has content. Unknown modes and reactions fall
 * back to default words, so a stage with unexpected text still gets a complete list.
 */
#include "app/stage/core/scenario_settings_lines.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/stage/core/scenario_task_lines.h"

namespace tarvona {

namespace {

constexpr std::string_view noLimit = "bez limitu";

// Features every run has, which the list of a stage's features leaves out.
constexpr std::array<std::string_view, 5> everyRunFeatures{
    "Komenda: Strzelec gotów", "Losowy start beep", "Dźwięk strzału", "Gong: dźwięk trafienia", "Zapis sesji"};

// The separator goes in front of a part once text holds something, so a single part gets none and
// an empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

// "standard" has no case of its own: it shares the last line with every unrecognised mode.
std::string reactionText(const std::string& mode) {
    if (mode == "hideOnHit") return "trafiony znika";
    if (mode == "sequence") return "sekwencja kolejnych celów";
    if (mode == "stopOnNoShoot") return "no-shoot może zatrzymać przebieg";
    return "standardowa";
}

std::string missText(const std::string& reaction) {
    if (reaction == "penalty") return "kara punktowa";
    if (reaction == "escape") return "cel ucieka lub znika";
    if (reaction == "endOnMiss") return "pudło kończy przebieg";
    return "bez dodatkowej reakcji";
}

}  // namespace

std::string _scenarioTargetSummary(const StageConfiguration& stage, const std::vector<std::string>& typeNames) {
    if (stage.targets.empty()) return "brak celów";
    std::vector<std::string> names;
    // Without names, last would be -1 and the clamp's upper bound would lie below its lower one,
    // which std::clamp does not allow. The summary then has a count but no names, such as "3 x ".
    if (!typeNames.empty()) {
        const auto last = std::int64_t(typeNames.size()) - 1;
        for (const StageTargetInstance& target : stage.targets) {
            // A stored index may point outside the list: with two names, -1 reads the first and 9
            // reads the second.
            const std::string& name = typeNames[std::size_t(std::clamp<std::int64_t>(target.targetTypeIndex, 0, last))];
            // Names are compared, not indexes, so two types with the same name appear once. The
            // count still covers every target: three targets named A, B and A give "3 x A, B".
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    return std::to_string(stage.targets.size()) + " x " + joined(names);
}

std::vector<std::string> scenarioSettingsLines(const StageConfiguration& stage, const std::string& backgroundName,
                                               const std::vector<std::string>& typeNames,
                                               const std::function<std::string(const std::string&)>& featureName) {
    // The order here is the order of the list. A par time that is not above 0 and a shot limit
    // below 1 both read as no limit. The explicit std::string values give both branches of a
    // conditional one type and let literals be joined with +.
    std::vector<std::string> lines{
        "Kategoria: " + stage.category,
        "Tło: " + backgroundName,
        "Cele: " + _scenarioTargetSummary(stage, typeNames),
        "PAR: " + (stage.parTimeSeconds > 0 ? wholeSecondsText(stage.parTimeSeconds) + " s" : std::string(noLimit)),
        "Limit strzałów: " + (stage.shotLimit >= 1 ? std::to_string(stage.shotLimit) : std::string(noLimit)),
        "Start: " + (stage.autoRepeat
                         ? "seria automatyczna, przerwa " + std::to_string(stage.repeatBreakSeconds) + " s"
                         : std::string("manualny START/STOP")),
        std::string("Ekspozycja: ") + (stage.timedTargets ? "cele czasowe" : "cele stale"),
        std::string("Losowość: ") + (stage.randomizeTargets ? "włączona" : "wyłączona"),
        "Reakcja celu: " + reactionText(stage.reactionMode),
        "Pudło: " + missText(stage.missReaction),
        std::string("Low-light: ") + (stage.lowLight ? "włączony" : "wyłączony"),
    };
    std::vector<std::string> features;
    for (const StageFeatureDefinition& feature : stage.stageFeatures) {
        // The stored name is compared, before featureName changes it, so the entries of
        // everyRunFeatures must match the stored names exactly.
        const bool everyRun = std::find(everyRunFeatures.begin(), everyRunFeatures.end(), feature.name) !=
                              everyRunFeatures.end();
        if (feature.enabled && !everyRun) features.push_back(featureName(feature.name));
    }
    // A stage with nothing but every-run or disabled features gets no feature line at all, rather
    // than an empty one.
    if (!features.empty()) lines.push_back("Funkcje: " + joined(features));
    return lines;
}

}  // namespace tarvona
