#include <gtest/gtest.h>

#include "app/stage/core/built_in_stages.h"
#include "app/stage/core/scenario_task_lines.h"
#include "app/main/scenario_info_section.h"
#include "tests/app_l10n/language_fixture.h"

namespace tarvona::testing {
namespace {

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
    EXPECT_EQ(_scenarioTaskLines(stage), std::vector<std::string>{"  Strzelaj w A  "});
    EXPECT_FALSE(taskLinesTranslated(stage));

    stage.instructions = " \t ";
    const auto lines = _scenarioTaskLines(stage);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Cel: szybki podstawowy przebieg IPSC na jednej tarczy, z kontrolą czasu i jakości trafień.");
    EXPECT_FALSE(taskLinesTranslated(stage));
    stage.instructions.clear();
    EXPECT_TRUE(taskLinesTranslated(stage));
}

TEST(TaskLines, TheGoalGoesByExactNameElseByCategory) {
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
        EXPECT_NE(_scenarioTaskLines(stage).front(), _fallbackScenarioGoal(stage.category)) << stage.name;
    }
}

TEST(TaskLines, TheActionTakesTheFirstRuleThatApplies) {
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
    EXPECT_EQ(lines[2], "Opis sceny: Trzy tarcze.");
    stage.description = "   ";
    EXPECT_EQ(_scenarioTaskLines(stage).size(), 2u);
}

TEST(TaskLines, WholeSecondsRoundHalvesAwayFromZero) {
    EXPECT_EQ(wholeSecondsText(7.5), "8");
    EXPECT_EQ(wholeSecondsText(2.5), "3");
    EXPECT_EQ(wholeSecondsText(2.49), "2");
    EXPECT_EQ(wholeSecondsText(NAN), "0");
}

class TaskLineDisplay : public LanguageFixture {};

TEST_F(TaskLineDisplay, EnglishTranslatesWholeKeysAndEachSideOfTheFirstSeparator) {
    useEnglish();
    const auto shown = [&](const std::string& line, bool translate = true) {
        return ScenarioInfoSection::display(child, line, translate).toStdString();
    };
    EXPECT_EQ(shown("Opis sceny: Trzy tarcze: A i B."), "Scene description: Trzy tarcze: A i B.");
    EXPECT_EQ(shown("Opis sceny: Trzy tarcze.", false), "Opis sceny: Trzy tarcze.");
    EXPECT_EQ(shown("Co zrobić: oddaj 10 kontrolowanych strzałów i oceniaj skupienie oraz wynik"),
              "What to do: fire 10 controlled shots and judge the grouping and the score");
    EXPECT_EQ(shown("Cel: szybki podstawowy przebieg IPSC na jednej tarczy, z kontrolą czasu i jakości trafień."),
              "Objective: a fast basic IPSC run on one target, controlling time and hit quality.");
    EXPECT_EQ(shown(": bez separatora"), ": bez separatora");

    // A built-in stage's description comes from the string table; a user stage's stays its own.
    StageConfiguration builtIn = namedStage("Bill Drill");
    builtIn.builtIn = true;
    builtIn.description = "IPSC / 6 strzałów / jedna tarcza / 7 m";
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
    EXPECT_EQ(briefingText(child, stage).toStdString(), "Moje\nLimit: 8 s • any number of shots.");
}

}  // namespace
}  // namespace tarvona::testing
