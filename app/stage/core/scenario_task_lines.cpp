/*
 * Chooses the text that tells the shooter what to do on a stage. _scenarioTaskLines returns the
 * user's instructions alone when they are not blank; otherwise it combines a goal, an action and
 * an optional description. The goal is looked up by stage name and then by category, while the
 * action depends on the stage's settings and not on its name. Both lookups end in a general text,
 * so the built-in path yields at least two lines.
 */
#include "app/stage/core/scenario_task_lines.h"

#include <array>
#include <utility>

#include "engine/core/text_units.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

// The built-in goals by exact stage name.
constexpr std::array<std::pair<const char*, const char*>, 19> namedGoals{{
    {"IPSC Short", "Cel: szybki podstawowy przebieg IPSC na jednej tarczy, z kontrolą czasu i jakości trafień."},
    {"Steel Drill", "Cel: szybkie potwierdzanie trafień na stali i utrzymanie równego rytmu pracy na spuście."},
    {"SPORT", "Cel: spokojna seria sportowa na tarczy TS-2, z naciskiem na skupienie i powtarzalność."},
    {"NATURA", "Cel: trening hit/miss na celu naturalnym, bez liczenia ringów punktowych."},
    {"Bill Drill", "Cel: sześć szybkich strzałów w jedną tarczę przy kontroli rozrzutu i tempa."},
    {"El Presidente", "Cel: przejścia między celami, kontrola splitów i utrzymanie celności w krótkim limicie czasu."},
    {"Low Ready First Shot", "Cel: powtarzalny pierwszy strzał z pozycji low ready po losowym sygnale startowym."},
    {"Transition Drill", "Cel: płynne przenoszenie wzroku i punktu celowania między kilkoma tarczami."},
    {"Timed Peek", "Cel: reakcja na krótko pojawiające się cele i oddanie strzału tylko w oknie ekspozycji."},
    {"Plate Rack 6", "Cel: zestrzelenie sześciu gongów w logicznej kolejności z minimalnym czasem przejść."},
    {"Losowe Gongi", "Cel: szybka reakcja na losowe gongi i praca bez zapamiętanej kolejności celów."},
    {"IDPA Control", "Cel: kontrolowany przebieg IDPA z naciskiem na dokładność i ograniczanie kar."},
    {"NATURA Losowa", "Cel: decyzja i trafienie celu naturalnego przy losowych dystansach i pozycjach."},
    {"Auto Sytuacyjne",
     "Cel: rozpoznanie celów przy pojeździe i praca na celach sytuacyjnych bez strzelania w tło."},
    {"No-shoot Decision", "Cel: odróżnienie celu właściwego od no-shoot i przeszkody przed oddaniem strzału."},
    {"Reactive Pop-up",
     "Cel: trafiaj aktywny cel, który po trafieniu znika i odsłania następny element sekwencji."},
    {"No-shoot Stop", "Cel: szybka decyzja strzelaj/nie strzelaj; trafienie no-shoot kończy przebieg."},
    {"Low-light Decision", "Cel: identyfikacja celu w ograniczonym świetle i unikanie strzałów do no-shoot."},
    {"Vehicle Escape",
     "Cel: praca na celach przy pojeździe, gdzie pudło lub opóźnienie może spowodować ucieczkę celu."},
}};

// The match is exact, including case and spaces, so a renamed stage loses its own goal and gets
// the one of its category. The comparison is by content, since stage.name is a std::string.
std::string goalOf(const StageConfiguration& stage) {
    for (const auto& [name, goal] : namedGoals) {
        if (stage.name == name) return goal;
    }
    return _fallbackScenarioGoal(stage.category);
}

}  // namespace

std::vector<std::string> _scenarioTaskLines(const StageConfiguration& stage) {
    // Trimming is only for the test: the instructions are returned as typed, as one entry even if
    // they contain line breaks.
    if (!trimmedText(stage.instructions).empty()) return {stage.instructions};
    // The goal texts already carry their "Cel: " prefix, whereas _scenarioAction returns a bare
    // clause that gets its label here.
    std::vector<std::string> lines{goalOf(stage), "Co zrobić: " + _scenarioAction(stage)};
    // The full stop is added here, so the stored description is expected to come without one.
    if (!trimmedText(stage.description).empty()) lines.push_back("Opis sceny: " + stage.description + ".");
    return lines;
}

bool taskLinesTranslated(const StageConfiguration& stage) { return stage.instructions.empty(); }

// The order of the tests is the priority when several settings apply. An auto-repeat stage in
// "sequence" mode gets the repeat text, and a timed stage in "sequence" mode gets the sequence
// text. "hideOnHit" has no text of its own and falls through to the exposure and shot limit tests.
std::string _scenarioAction(const StageConfiguration& stage) {
    if (stage.autoRepeat) return "po sygnale oddaj pierwszy celny strzał; aplikacja sama uruchomi kolejne powtórzenia serii";
    if (stage.reactionMode == "stopOnNoShoot") {
        return "strzelaj tylko do celu właściwego i przerwij decyzję przy celu no-shoot";
    }
    if (stage.reactionMode == "sequence") {
        return "obserwuj aktywny cel, traf go i przechodź do kolejnego elementu sekwencji";
    }
    if (stage.timedTargets) return "reaguj w czasie ekspozycji celu i nie strzelaj, gdy cel zniknie";
    // A limit below 1 means no limit, so it must be caught before the number is written into the
    // sentence below.
    if (stage.shotLimit < 1) return "uruchom START, wykonaj przebieg i kontroluj czas, trafienia oraz ewentualne kary";
    // Reached only with a limit of at least 1; a limit of 6 gives "oddaj 6 kontrolowanych
    // strzałów" and the rest of the sentence.
    return "oddaj " + std::to_string(stage.shotLimit) + " kontrolowanych strzałów i oceniaj skupienie oraz wynik";
}

// Categories are compared as stored, without conversion to capitals: "STEEL" finds its goal, but
// "Steel" gets the general one at the end.
std::string _fallbackScenarioGoal(const std::string& category) {
    if (category == "STEEL") return "Cel: trening szybkości i potwierdzania trafień na celach stalowych.";
    if (category == "NATURA") return "Cel: trening trafienia celu naturalnego w modelu hit/miss.";
    if (category == "SYTUACYJNE") return "Cel: trening decyzji, rozpoznania celu i reakcji na zmieniającą się scenę.";
    if (category == "SPORT") return "Cel: trening dokładności, skupienia i powtarzalnego procesu strzału.";
    return "Cel: wykonanie zapisanej konfiguracji sceny zgodnie z jej ustawieniami.";
}

// The value becomes an integer first because std::to_string on a double would print six decimals;
// 12.6 gives "13". The unit is left to the caller.
std::string wholeSecondsText(double seconds) { return std::to_string(clampRound<std::int64_t>(seconds)); }

}  // namespace tarvona
