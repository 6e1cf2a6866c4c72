/*
 * Checks the Polish briefing texts made from a StageConfiguration and how they are shown in
 * English. The task lines are either the stage's own instructions or a goal, an action and an
 * optional description, while the settings lines give one "label: value" pair per setting. The
 * display tests then pass such lines through ScenarioInfoSection::display and briefingText, which
 * translate them piece by piece. The builders return Polish whatever the language, so the exact
 * strings here also serve as translation keys, and a changed wording has to be changed in both
 * places.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/stage/core/built_in_stages.h"
#include "app/stage/core/scenario_settings_lines.h"
#include "app/stage/core/scenario_task_lines.h"
#include "app/main/scenario_info_section.h"
#include "tests/app_l10n/language_fixture.h"

namespace tarvona::testing {
namespace {

// Timed targets and the shot limit are switched off here so that no action rule applies by itself.
// A test then turns on just the setting it is about.
StageConfiguration namedStage(std::string name, std::string category = "CUSTOM") {
    StageConfiguration stage;
    stage.name = std::move(name);
    stage.category = std::move(category);
    stage.timedTargets = false;
    stage.shotLimit = 0;
    return stage;
}

TEST(TaskLines, OwnInstructionsWinAndOnlyBlanksGiveTheBuiltInGoalUntranslated) {
    StageConfiguration stage = namedStage("IPSC Short");
    stage.instructions = "  Strzelaj w A  ";
    // The text comes back with its outer spaces: blanks are looked at only to decide whether there
    // are instructions at all.
    EXPECT_EQ(_scenarioTaskLines(stage), std::vector<std::string>{"  Strzelaj w A  "});
    EXPECT_FALSE(taskLinesTranslated(stage));

    // The two functions treat blanks differently. Instructions of blanks alone give the built-in
    // lines, but taskLinesTranslated answers true only once the string is really empty.
    stage.instructions = " \t ";
    const auto lines = _scenarioTaskLines(stage);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Cel: szybki podstawowy przebieg IPSC na jednej tarczy, z kontrolą czasu i jakości trafień.");
    EXPECT_FALSE(taskLinesTranslated(stage));
    stage.instructions.clear();
    EXPECT_TRUE(taskLinesTranslated(stage));
}

TEST(TaskLines, TheGoalGoesByExactNameElseByCategory) {
    // Names and categories are compared with case. "ipsc short" misses the stage "IPSC Short" and
    // gets the STEEL goal, and "sport" misses "SPORT" and gets the general goal. "Vehicle Escape"
    // shows the name winning over the category.
    const struct {
        const char* name;
        const char* category;
        const char* goal;
    } cases[] = {
        {"ipsc short", "STEEL", "Cel: trening szybkości i potwierdzania trafień na celach stalowych."},
        {"Moja scena", "NATURA", "Cel: trening trafienia celu naturalnego w modelu hit/miss."},
        {"Moja scena", "SYTUACYJNE", "Cel: trening decyzji, rozpoznania celu i reakcji na zmieniającą się scenę."},
        {"Moja scena", "SPORT", "Cel: trening dokładności, skupienia i powtarzalnego procesu strzału."},
        {"Moja scena", "sport", "Cel: wykonanie zapisanej konfiguracji sceny zgodnie z jej ustawieniami."},
        {"Vehicle Escape", "CUSTOM",
         "Cel: praca na celach przy pojeździe, gdzie pudło lub opóźnienie może spowodować ucieczkę celu."},
    };
    for (const auto& c : cases) EXPECT_EQ(_scenarioTaskLines(namedStage(c.name, c.category)).front(), c.goal) << c.name;
    // Every built-in stage has a goal of its own name.
    for (const StageConfiguration& stage : builtInStages()) {
        // A built-in stage added without a goal under its name would get its category's goal and
        // fail here.
        EXPECT_NE(_scenarioTaskLines(stage).front(), _fallbackScenarioGoal(stage.category)) << stage.name;
    }
}

TEST(TaskLines, TheActionTakesTheFirstRuleThatApplies) {
    // Several rules apply at once at the start, and each step removes the one that won, so the
    // next in rank shows. The order is auto-repeat, reaction mode, timed targets, shot limit, then
    // the general text.
    StageConfiguration stage = namedStage("X");
    stage.autoRepeat = true;
    stage.reactionMode = "sequence";
    stage.timedTargets = true;
    stage.shotLimit = 10;
    EXPECT_EQ(_scenarioAction(stage),
              "po sygnale oddaj pierwszy celny strzał; aplikacja sama uruchomi kolejne powtórzenia serii");
    stage.autoRepeat = false;
    EXPECT_EQ(_scenarioAction(stage), "obserwuj aktywny cel, traf go i przechodź do kolejnego elementu sekwencji");
    stage.reactionMode = "stopOnNoShoot";
    EXPECT_EQ(_scenarioAction(stage), "strzelaj tylko do celu właściwego i przerwij decyzję przy celu no-shoot");
    stage.reactionMode = "standard";
    EXPECT_EQ(_scenarioAction(stage), "reaguj w czasie ekspozycji celu i nie strzelaj, gdy cel zniknie");
    stage.timedTargets = false;
    EXPECT_EQ(_scenarioAction(stage), "oddaj 10 kontrolowanych strzałów i oceniaj skupienie oraz wynik");
    stage.shotLimit = 0;
    EXPECT_EQ(_scenarioAction(stage),
              "uruchom START, wykonaj przebieg i kontroluj czas, trafienia oraz ewentualne kary");

    stage.description = "Trzy tarcze";
    const auto lines = _scenarioTaskLines(stage);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Co zrobić: " + _scenarioAction(stage));
    // The full stop is added by the builder; the description itself has none.
    EXPECT_EQ(lines[2], "Opis sceny: Trzy tarcze.");
    // A description of blanks counts as missing, which leaves only the goal and the action.
    stage.description = "   ";
    EXPECT_EQ(_scenarioTaskLines(stage).size(), 2u);
}

TEST(TaskLines, WholeSecondsRoundHalvesAwayFromZero) {
    EXPECT_EQ(wholeSecondsText(7.5), "8");
    // Rounding halves to the even number would give 2 here, so this value tells the two ways of
    // rounding apart.
    EXPECT_EQ(wholeSecondsText(2.5), "3");
    EXPECT_EQ(wholeSecondsText(2.49), "2");
    // Converting NaN to an integer is undefined in C++, so it needs an answer of its own.
    EXPECT_EQ(wholeSecondsText(NAN), "0");
}

// The settings lines of a stage with two target types, "A" and "B".
std::vector<std::string> settingsOf(const StageConfiguration& stage) {
    // The last argument puts angle brackets around each name it is given, which makes visible what
    // passes through it. In the expected lines only feature names carry brackets.
    return scenarioSettingsLines(stage, "Hala", {"A", "B"}, [](const std::string& name) { return "<" + name + ">"; });
}

// The line that begins with prefix, or nothing.
std::optional<std::string> lineOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines) {
        if (line.starts_with(prefix)) return line;
    }
    // An absent line is nullopt, so a test can tell it from a line whose value is wrong.
    return std::nullopt;
}

TEST(SettingsLines, ADefaultStageInWordsInOrder) {
    StageConfiguration stage = namedStage("Moja scena");
    stage.parTimeSeconds = 7.5;
    // Only the second feature reaches the list: the first is on but is one of those left out, and
    // the third is off.
    stage.stageFeatures = {{"Dźwięk strzału", true}, {"Pokazuj przestrzeliny", true}, {"Koniec czasu beep", false}};
    EXPECT_EQ(settingsOf(stage), (std::vector<std::string>{
                                     "Kategoria: CUSTOM", "Tło: Hala", "Cele: 1 x A", "PAR: 8 s",
                                     "Limit strzałów: bez limitu", "Start: manualny START/STOP",
                                     "Ekspozycja: cele stale", "Losowość: wyłączona", "Reakcja celu: standardowa",
                                     "Pudło: bez dodatkowej reakcji", "Low-light: wyłączony",
                                     "Funkcje: <Pokazuj przestrzeliny>"}));
}

TEST(SettingsLines, EachSettingInItsWords) {
    // The change is a plain function pointer, so the lambdas must not capture anything. Unknown
    // modes, including "HideOnHit" with a capital, read as the standard ones.
    const struct {
        const char* what;
        void (*change)(StageConfiguration&);
        const char* line;
    } cases[] = {
        {"par half up", [](StageConfiguration& s) { s.parTimeSeconds = 2.5; }, "PAR: 3 s"},
        {"no par", [](StageConfiguration& s) { s.parTimeSeconds = 0; }, "PAR: bez limitu"},
        {"negative par", [](StageConfiguration& s) { s.parTimeSeconds = -3; }, "PAR: bez limitu"},
        {"shot limit", [](StageConfiguration& s) { s.shotLimit = 10; }, "Limit strzałów: 10"},
        {"auto repeat",
         [](StageConfiguration& s) {
             s.autoRepeat = true;
             s.repeatBreakSeconds = 4;
         },
         "Start: seria automatyczna, przerwa 4 s"},
        {"timed", [](StageConfiguration& s) { s.timedTargets = true; }, "Ekspozycja: cele czasowe"},
        {"random", [](StageConfiguration& s) { s.randomizeTargets = true; }, "Losowość: włączona"},
        {"low light", [](StageConfiguration& s) { s.lowLight = true; }, "Low-light: włączony"},
        {"hide", [](StageConfiguration& s) { s.reactionMode = "hideOnHit"; }, "Reakcja celu: trafiony znika"},
        {"sequence", [](StageConfiguration& s) { s.reactionMode = "sequence"; },
         "Reakcja celu: sekwencja kolejnych celów"},
        {"stop", [](StageConfiguration& s) { s.reactionMode = "stopOnNoShoot"; },
         "Reakcja celu: no-shoot może zatrzymać przebieg"},
        {"other mode", [](StageConfiguration& s) { s.reactionMode = "HideOnHit"; }, "Reakcja celu: standardowa"},
        {"penalty", [](StageConfiguration& s) { s.missReaction = "penalty"; }, "Pudło: kara punktowa"},
        {"escape", [](StageConfiguration& s) { s.missReaction = "escape"; }, "Pudło: cel ucieka lub znika"},
        {"end", [](StageConfiguration& s) { s.missReaction = "endOnMiss"; }, "Pudło: pudło kończy przebieg"},
        {"other miss", [](StageConfiguration& s) { s.missReaction = "explode"; }, "Pudło: bez dodatkowej reakcji"},
    };
    for (const auto& c : cases) {
        StageConfiguration stage = namedStage("X");
        c.change(stage);
        const std::string line = c.line;
        // The expected line also supplies the prefix to look for. In "PAR: 3 s" the separator is
        // at 3, so the first 3 + 2 = 5 characters, "PAR: ", pick the line.
        EXPECT_EQ(lineOf(settingsOf(stage), line.substr(0, line.find(": ") + 2)), line) << c.what;
    }
}

TEST(SettingsLines, FeaturesLeftOutOfTheListLeaveNoFeatureLine) {
    StageConfiguration stage = namedStage("X");
    // Five of these are on but never listed, and the last could be listed but is off. With nothing
    // to name, the whole line goes instead of staying empty.
    stage.stageFeatures = {{"Komenda: Strzelec gotów", true}, {"Losowy start beep", true}, {"Dźwięk strzału", true},
                           {"Gong: dźwięk trafienia", true}, {"Zapis sesji", true}, {"Pokazuj przestrzeliny", false}};
    EXPECT_EQ(lineOf(settingsOf(stage), "Funkcje: "), std::nullopt);
    stage.stageFeatures.push_back({"Koniec czasu beep", true});
    // The same name is already in the list as off; that entry does not hold back this one.
    stage.stageFeatures.push_back({"Pokazuj przestrzeliny", true});
    EXPECT_EQ(lineOf(settingsOf(stage), "Funkcje: "), "Funkcje: <Koniec czasu beep>, <Pokazuj przestrzeliny>");
}

TEST(SettingsLines, TheTargetSummaryCountsTargetsAndNamesEachTypeOnce) {
    StageConfiguration stage = namedStage("X");
    const std::vector<std::string> types{"A", "B"};
    stage.targets.assign(3, StageTargetInstance{});
    stage.targets[0].targetTypeIndex = 1;
    stage.targets[2].targetTypeIndex = 7;  // clamped to the last type
    // The type indexes 1, 0 and 7 become B, A and B. The number counts all targets, while the
    // names stand once each in the order they first occur.
    EXPECT_EQ(_scenarioTargetSummary(stage, types), "3 x B, A");
    stage.targets[1].targetTypeIndex = -2;  // clamped to the first
    EXPECT_EQ(_scenarioTargetSummary(stage, types), "3 x B, A");
    stage.targets.clear();
    EXPECT_EQ(_scenarioTargetSummary(stage, types), "brak celów");
    EXPECT_EQ(lineOf(settingsOf(stage), "Cele: "), "Cele: brak celów");
}

class TaskLineDisplay : public LanguageFixture {};

TEST_F(TaskLineDisplay, EnglishTranslatesWholeKeysAndEachSideOfTheFirstSeparator) {
    useEnglish();
    const auto shown = [&](const std::string& line, bool translate = true) {
        return ScenarioInfoSection::display(child, line, translate).toStdString();
    };
    // Only the first ": " splits the line. The label has a translation, the rest has none and
    // stays as it is, with its own colon untouched.
    EXPECT_EQ(shown("Opis sceny: Trzy tarcze: A i B."), "Scene description: Trzy tarcze: A i B.");
    EXPECT_EQ(shown("Opis sceny: Trzy tarcze.", false), "Opis sceny: Trzy tarcze.");
    EXPECT_EQ(shown("Co zrobić: oddaj 10 kontrolowanych strzałów i oceniaj skupienie oraz wynik"),
              "What to do: fire 10 controlled shots and judge the grouping and the score");
    EXPECT_EQ(shown("Cel: szybki podstawowy przebieg IPSC na jednej tarczy, z kontrolą czasu i jakości trafień."),
              "Objective: a fast basic IPSC run on one target, controlling time and hit quality.");
    // With nothing before the separator there is no label to translate, and the line is returned
    // unchanged.
    EXPECT_EQ(shown(": bez separatora"), ": bez separatora");

    // A built-in stage's description comes from the string table; a user stage's stays its own.
    StageConfiguration builtIn = namedStage("Bill Drill");
    builtIn.builtIn = true;
    builtIn.description = "IPSC / 6 strzałów / jedna tarcza / 7 m";
    // The line breaks on both sides prove that the description is a whole line and not the last
    // one, since the limits follow it.
    EXPECT_TRUE(briefingText(child, builtIn).contains("\nScene description: IPSC / 6 shots / one target / 7 m.\n"));
    builtIn.builtIn = false;
    EXPECT_TRUE(
        briefingText(child, builtIn).contains("\nScene description: IPSC / 6 strzałów / jedna tarcza / 7 m.\n"));

    StageConfiguration stage = namedStage("Moja scena");
    stage.parTimeSeconds = 0;
    stage.shotLimit = 12;
    EXPECT_TRUE(briefingText(child, stage).endsWith("\nLimit: no time limit • 12 shots."));
    stage.instructions = "Moje";
    stage.parTimeSeconds = 7.5;
    stage.shotLimit = 0;
    // Own instructions replace the goal, action and description, but the limit line is still
    // added. Its 7.5 s is rounded to 8, and a shot limit of 0 reads as any number.
    EXPECT_EQ(briefingText(child, stage).toStdString(), "Moje\nLimit: 8 s • any number of shots.");
}

}  // namespace
}  // namespace tarvona::testing
