/*
 * Checks the bar above a stage: its layout by window width, the scenario selector with its list,
 * and its buttons. Stages go in through setInput(), which counts a build when a shown value
 * differs from the last input and takes over the selection callback even when none does. A click
 * on the selector opens a ScenarioList inside the root, and a click on an entry passes its index
 * to the callback, which the fixture records in chosen. Layout changes and the closing of the list
 * are finished by the event loop, so the tests wait for them.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QScopeGuard>
#include <QTest>
#include <functional>

#include "app/calibration/calibration_status_badge.h"
#include "app/ui/chrome_button.h"
#include "app/stage/core/built_in_stages.h"
#include "app/main/home_tool_button.h"
#include "app/main/scenario_selector.h"
#include "app/main/stage_logo.h"
#include "app/main/stage_top_bar.h"
#include "tests/app_training_views/training_root.h"

namespace tarvona::testing {
namespace {

StageConfiguration builtInStage(const std::string& name) {
    for (const StageConfiguration& stage : builtInStages()) {
        if (stage.name == name) return stage;
    }
    // FAIL() cannot be used in a function that returns a value, so the failure is recorded and the
    // test goes on with an empty stage.
    ADD_FAILURE() << "no built-in stage " << name;
    return {};
}

StageConfiguration savedStage(std::string name, std::string category, std::string description) {
    StageConfiguration stage;
    stage.name = std::move(name);
    stage.category = std::move(category);
    stage.description = std::move(description);
    return stage;
}

class StageTopBarTest : public TrainingRoot {
protected:
    StageTopBar* bar = new StageTopBar(screen);
    std::vector<std::int64_t> chosen;

    void SetUp() override {
        bar->show();
        bar->setGeometry(0, 0, root->width(), bar->height());
    }

    void setStages(std::vector<StageConfiguration> stages, std::int64_t selected, QString scenarioName = "Stage") {
        StageTopBarInput input;
        input.scenarioName = std::move(scenarioName);
        input.selectedStageIndex = selected;
        input.stages = std::make_shared<const std::vector<StageConfiguration>>(std::move(stages));
        input.onSelectScenario = [this](std::int64_t index) { chosen.push_back(index); };
        bar->setInput(std::move(input));
    }
    void resizeWindow(int width) {
        root->resize(width, 800);
        bar->setGeometry(0, 0, width, bar->height());
        // The layout follows the resize through events, so the helper waits until isWide() matches
        // the new width. A failed ASSERT leaves this helper but not the calling test.
        ASSERT_TRUE(pumpEventsUntil([&] { return bar->isWide() == (width >= StageTopBar::wideFromWindowWidth); }));
    }
    ScenarioList* openList() {
        QTest::mouseClick(bar->selector(), Qt::LeftButton);
        return bar->selector()->list();
    }
};

TEST_F(StageTopBarTest, TheWindowWidthChoosesTwoRowsOrOneBand) {
    setStages(builtInStages(), 5);
    struct Case {
        int windowWidth;
        bool wide;
        int height;
        ChromeButton::Look laserLook;
    };
    // 1039 and 1040 lie on either side of the switch: two rows 120 high with an icon, then one
    // band 76 high with the word LASER. Going on to 800 checks the way back from wide to narrow.
    for (const Case& c : {Case{1039, false, 120, ChromeButton::Look::icon}, Case{1040, true, 76, ChromeButton::Look::text},
                          Case{800, false, 120, ChromeButton::Look::icon}}) {
        SCOPED_TRACE(c.windowWidth);
        resizeWindow(c.windowWidth);
        EXPECT_EQ(bar->height(), c.height);
        EXPECT_EQ(bar->laserButton()->look(), c.laserLook);
        EXPECT_TRUE(bar->laserButton()->isVisible());
        // The selector keeps room for a stage's name at every width.
        EXPECT_GE(bar->selector()->width(), 180);
        EXPECT_EQ(c.wide, bar->laserButton()->text() == QStringLiteral("LASER"));
        // Nothing of the bar overlaps: every visible control lies apart from every other.
        const std::vector<QWidget*> controls{bar->logo(), bar->selector(), bar->zoomButton(), bar->timerButton(),
                                             bar->laserButton(), bar->historyButton(), bar->infoButton(),
                                             bar->scenesButton(), bar->panelButton(), bar->badge()};
        for (QWidget* a : controls) {
            // geometry() is in the parent's coordinates, so these checks hold for controls that
            // are direct children of the bar. A control moved into a nested widget would need its
            // position mapped first.
            EXPECT_TRUE(bar->rect().contains(a->geometry())) << a->metaObject()->className();
            for (QWidget* b : controls) {
                if (a != b) {
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << a->metaObject()->className() << " " << b->metaObject()->className();
                }
            }
        }
    }
}

TEST_F(StageTopBarTest, AnEmptyStageListShowsTheStoredNameAndAListWithoutCurrentValue) {
    // Index 3 has nothing to point at in an empty list, so the stored name is shown. Its capitals
    // go beyond ASCII: ą has to become Ą.
    setStages({}, 3, QStringLiteral("Łąka nocą"));
    EXPECT_EQ(bar->selector()->labelText(), QStringLiteral("SCENARIUSZ: ŁĄKA NOCĄ"));
    ScenarioList* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->entryCount(), 0);
    EXPECT_EQ(list->current(), -1);
}

TEST_F(StageTopBarTest, AnIndexPastTheEndShowsAndMarksTheLastStage) {
    // With two stages, index 7 is brought down to 1. The label and the mark in the list must agree
    // on that stage.
    setStages({builtInStage("IPSC Short"), savedStage("Moja scena", "CUSTOM", "opis")}, 7);
    EXPECT_EQ(bar->selector()->labelText(), QStringLiteral("SCENARIUSZ: MOJA SCENA"));
    ScenarioList* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->entryCount(), 2);
    EXPECT_FALSE(list->entryIsCurrent(0));
    EXPECT_TRUE(list->entryIsCurrent(1));
}

TEST_F(StageTopBarTest, BuiltInNamesAreTranslatedSavedOnesShownAsStoredAndCategoriesAlwaysLookedUp) {
    useEnglish();
    const StageConfiguration builtIn = builtInStage("NATURA");
    // Name and category equal those of the built-in stage, so a lookup by name alone would show
    // NATURE for both. The category is translated for both, while the saved description stays
    // Polish.
    const StageConfiguration saved = savedStage("NATURA", "NATURA", "las / dziki 2D i 2.5D / hit-miss");
    setStages({builtIn, saved}, 0);
    EXPECT_EQ(bar->selector()->labelText(), QStringLiteral("SCENARIO: NATURE"));
    setStages({builtIn, saved}, 1);
    EXPECT_EQ(bar->selector()->labelText(), QStringLiteral("SCENARIO: NATURA"));

    ScenarioList* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->entryName(0), QStringLiteral("NATURE"));
    EXPECT_EQ(list->entryDetail(0), QStringLiteral("NATURE / forest / 2D and 2.5D boars / hit or miss"));
    EXPECT_EQ(list->entryName(1), QStringLiteral("NATURA"));
    EXPECT_EQ(list->entryDetail(1), QStringLiteral("NATURE / las / dziki 2D i 2.5D / hit-miss"));
}

// In the program the root lies inside the host's window: the list still opens in
// the root, so that its entries speak the root's language in the theme's font.
TEST_F(StageTopBarTest, InsideTheProgramsWindowTheListOpensInTheRootInItsLanguageAndFont) {
    QWidget window;
    window.resize(1280, 800);
    root->setParent(&window);
    // Locals are destroyed in reverse order, so the guard detaches the root before the window
    // goes. Otherwise the window would delete the root as its child and the fixture would delete
    // it again.
    const auto giveBack = qScopeGuard([&] { root->setParent(nullptr); });  // the fixture owns the root
    window.show();
    // setParent() hides a widget, so the root has to be shown again.
    root->show();
    useEnglish();
    setStages({builtInStage("NATURA")}, 0);
    ScenarioList* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget(), root.get());
    EXPECT_EQ(list->entryName(0), QStringLiteral("NATURE"));
    EXPECT_EQ(QFontInfo(list->entry(0)->font()).family(), QFontInfo(bar->logo()->font()).family());
}

// Every button of the bar is drawn in the family of its labels.
TEST_F(StageTopBarTest, TheButtonsShareTheFontFamilyOfTheLabels) {
    setStages({builtInStage("IPSC Short")}, 0);
    drainEvents();
    // QFontInfo reports the family really used, not the one asked for, so Liberation Sans must be
    // available where the test runs; a substitute would fail the next check.
    const QString family = QFontInfo(bar->logo()->findChild<QWidget*>()->font()).family();
    EXPECT_EQ(family, QStringLiteral("Liberation Sans"));
    for (QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
        EXPECT_EQ(QFontInfo(button->font()).family(), family) << button->metaObject()->className();
    }
}

TEST_F(StageTopBarTest, TheListOpensInsideTheRootChoosesAndClosesOnAPressBesideIt) {
    setStages({builtInStage("IPSC Short"), builtInStage("Steel Drill")}, 0);
    ScenarioList* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget(), root.get());
    EXPECT_FALSE(list->isWindow());
    EXPECT_EQ(list->entry(0)->height(), ScenarioList::entryHeight);

    QTest::mouseClick(list->entry(1), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<std::int64_t>{1});
    ASSERT_TRUE(pumpEventsUntil([&] { return bar->selector()->list() == nullptr; }));

    list = openList();
    ASSERT_NE(list, nullptr);
    const QRect panel = list->listGeometry();
    // The point lies 5 pixels left of and below the panel, yet the click goes to the list widget,
    // which reaches beyond the panel. The number of chosen stages stays 1, so closing this way
    // selects nothing.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(panel.left() - 5, panel.bottom() + 5));
    ASSERT_TRUE(pumpEventsUntil([&] { return bar->selector()->list() == nullptr; }));
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(StageTopBarTest, AnEqualInputIsNotShownAgainYetItsActionIsTheOneThatChooses) {
    setStages({builtInStage("IPSC Short"), builtInStage("Steel Drill")}, 0);
    const int builds = bar->builds();
    // Equal stages in another list object, with another action.
    std::vector<std::int64_t> chosenLater;
    // The selected index is left at its default, which must equal the 0 given before. The stages
    // are compared by content, as they live in another vector; the callback takes no part in the
    // comparison but must still be replaced.
    StageTopBarInput again;
    again.scenarioName = QStringLiteral("Stage");
    again.stages = std::make_shared<const std::vector<StageConfiguration>>(
        std::vector<StageConfiguration>{builtInStage("IPSC Short"), builtInStage("Steel Drill")});
    again.onSelectScenario = [&](std::int64_t index) { chosenLater.push_back(index); };
    bar->setInput(std::move(again));
    EXPECT_EQ(bar->builds(), builds);

    ScenarioList* list = openList();
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(list->entry(1), Qt::LeftButton);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(chosenLater, std::vector<std::int64_t>{1});

    // Each shown value counts: the selected index, the stages, the stored name.
    struct Case {
        const char* what;
        std::function<void(StageTopBarInput&)> change;
    };
    const Case cases[] = {
        {"index", [](StageTopBarInput& input) { input.selectedStageIndex = 1; }},
        {"stages", [](StageTopBarInput& input) {
             input.stages = std::make_shared<const std::vector<StageConfiguration>>(
                 std::vector<StageConfiguration>{builtInStage("IPSC Short")});
         }},
        {"name", [](StageTopBarInput& input) { input.scenarioName = QStringLiteral("Inna"); }},
    };
    // Changes pile up, as each case starts from the input in force. After the second case index 1
    // points past a list of one stage, so the label shows that stage, IPSC SHORT. The third case
    // changes a name that is not shown while there are stages, and it still counts as a build.
    for (const Case& c : cases) {
        StageTopBarInput input = bar->input();
        c.change(input);
        const int before = bar->builds();
        bar->setInput(input);
        EXPECT_EQ(bar->builds(), before + 1) << c.what;
    }
    EXPECT_EQ(bar->selector()->labelText(), QStringLiteral("SCENARIUSZ: IPSC SHORT"));
}

// The states are read without any input set. The fixture puts the bar under no home, which
// disables the four home tools; the other buttons and the selector do not depend on one.
TEST_F(StageTopBarTest, WithoutAHomeAboveThemTheHomeToolsAreDisabledAndTheRestEnabled) {
    for (HomeToolButton* tool : {bar->zoomButton(), bar->timerButton(), bar->laserButton(), bar->historyButton()}) {
        EXPECT_FALSE(tool->isEnabled());
    }
    for (ChromeButton* button : {bar->infoButton(), bar->scenesButton(), bar->panelButton()}) {
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_TRUE(bar->selector()->isEnabled());
}

}  // namespace
}  // namespace tarvona::testing
