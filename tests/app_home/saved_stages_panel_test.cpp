/*
 * Covers the saved-stages panel in two ways. Some tests open it in a settled home by clicks and
 * follow the effect into the home, the marks file or an exported package. The others build the
 * panel alone with panelOf from stages of their own, which allows stale indexes, blank categories
 * and single stages and records deletes in a list. Actions in the home can rebuild or close the
 * panel, so panel() is asked again after a click and no tile pointer is kept across one.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/main/projection_panel_overlay.h"
#include "app/main/projection_section_window.h"
#include "app/main/projection_side_menu.h"
#include "app/main/saved_stage_tiles.h"
#include "app/main/saved_stages_config.h"
#include "app/main/stage_background_image.h"
#include "app/main/scene_transfer_dialogs.h"
#include "app/main/stage_top_bar.h"
#include "app/main/training_center_filter_chip.h"
#include "app/stage/core/stage_file.h"
#include "app/ui/chrome_button.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/elided_label.h"
#include "engine/core/file_store.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

// A settled home whose saved stages the shooter opens from the stage's panel.
class SavedStagesPanelTest : public testing::SettledHomeTest {
protected:
    // The centre is closed first because the panel button used by openSavedStages belongs to the
    // stage, and click insists on a visible widget.
    void SetUp() override {
        SettledHomeTest::SetUp();
        home._trainingCenterVisible = false;
        Q_EMIT home.changed();
        testing::drainEvents();
    }
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
        testing::drainEvents();
    }
    // PANEL, then MOJE STAGE.
    void openSavedStages() {
        click(screen->topBar().panelButton());
        click(screen->panel().sideMenu()->button(PanelSectionId::savedStages));
        ASSERT_NE(panel(), nullptr);
    }
    // Null stands for each way the panel can be missing: no section window, a section with another
    // number of cards, or a single card of another type. Callers can thus use it both as a test
    // and as a getter.
    SavedStagesConfig* panel() const {
        ProjectionSectionWindow* window = screen->panel().sectionWindow();
        if (!window || window->cards().size() != 1) return nullptr;
        return qobject_cast<SavedStagesConfig*>(window->cards().front());
    }
    // The panel made from the home's catalogues for these stages, outside the
    // home; its deletes are recorded.
    std::unique_ptr<SavedStagesConfig> panelOf(std::vector<StageConfiguration> stages) {
        // Only the delete action is filled in. Tests on a panel made here can press delete, but
        // other buttons have no handler from this helper.
        SavedStagesActions actions;
        actions.remove = [this](std::int64_t index) { deleted.push_back(index); };
        return std::make_unique<SavedStagesConfig>(
            SavedStagesValues{std::move(stages), home._backgrounds, home._distances, home._targetTypes, &home._gongs},
            std::move(actions));
    }
    std::vector<std::int64_t> deleted;
    // Looks the type up by kind, so the tests do not depend on the order of the catalogue. When
    // none matches, the failure is recorded and 0 is returned merely to let the caller go on.
    std::int64_t typeIndexOf(TargetKind kind) const {
        for (std::size_t i = 0; i < home._targetTypes.size(); ++i) {
            if (home._targetTypes[i].kind == kind) return std::int64_t(i);
        }
        ADD_FAILURE() << "no such target type";
        return 0;
    }
    static std::vector<QString> chipLabels(const SavedStagesConfig& config) {
        std::vector<QString> labels;
        for (const TrainingCenterFilterChip* chip : config.chips()) labels.push_back(chip->label());
        return labels;
    }
};

TEST_F(SavedStagesPanelTest, ByClicksAStarMarksAFavouriteAndTheRebuiltPanelListsEverythingAgain) {
    openSavedStages();
    // Chip 0 lists everything, chip 1 the favourites and chip 2 the first category, so at least
    // three are needed for the presses below.
    ASSERT_GE(panel()->chips().size(), 3u);
    click(panel()->chips()[1]);
    EXPECT_EQ(panel()->filter(), "ULUBIONE");
    EXPECT_TRUE(panel()->chips()[1]->isSelected());
    click(panel()->chips()[0]);
    ASSERT_FALSE(panel()->tiles().empty());

    click(panel()->chips()[2]);
    // Copied from the panel because the click on the star rebuilds it. The filter is compared
    // exactly with each tile's category.
    const std::string category = panel()->filter();
    EXPECT_NE(category, "WSZYSTKIE");
    ASSERT_FALSE(panel()->tiles().empty());
    for (const SavedStageTile* tile : panel()->tiles()) EXPECT_EQ(tile->stage().category, category);

    const std::string marked = panel()->tiles()[0]->stage().name;
    click(panel()->tiles()[0]->favouriteButton());
    // The mark is written by the file queue, so reading the file without waiting could still find
    // the old content.
    testing::waitForFileQueue();
    const std::string marks = readWholeFile(home._sceneReviewFile()).value_or("");
    EXPECT_NE(marks.find(favoriteKey(marked)), std::string::npos) << marks;
    ASSERT_NE(panel(), nullptr);
    // The rebuilt panel starts with its default filter, not with the category chosen before the
    // star was pressed. With a single mark, the quick starts hold that stage alone.
    EXPECT_EQ(panel()->filter(), "WSZYSTKIE");
    ASSERT_EQ(panel()->quickStarts().size(), 1u);
    EXPECT_EQ(panel()->quickStarts()[0]->stage().name, marked);
}

TEST_F(SavedStagesPanelTest, ByClicksUseAppliesAStageAndOpenClosesThePanelOnIt) {
    openSavedStages();
    ASSERT_GE(panel()->tiles().size(), 3u);
    click(panel()->tiles()[2]->applyButton());
    EXPECT_EQ(home._selectedStageIndex, 2);
    // Applying a stage may leave the panel open or not. Opening it again only when it is gone
    // avoids a press that would close it.
    if (!panel()) openSavedStages();

    // A quick start of another stage than the one in use.
    const auto& cards = panel()->quickStarts();
    // Opening the stage already in use would leave the index at 2 and prove nothing, so a card
    // with another name is looked for.
    const auto other = std::find_if(cards.begin(), cards.end(), [&](const QuickStartScenarioCard* card) {
        return card->stage().name != home._stages[2].name;
    });
    ASSERT_NE(other, cards.end());
    // A copy, because opening closes the panel and the card may be gone by the time the name is
    // compared.
    const std::string name = (*other)->stage().name;
    click((*other)->openButton());
    EXPECT_EQ(home._stages[std::size_t(home._selectedStageIndex)].name, name);
    EXPECT_FALSE(home._panelOpen);
    EXPECT_FALSE(home._trainingCenterVisible);
}

TEST_F(SavedStagesPanelTest, ByClicksTheExportWritesThePackageWhereTheShooterChose) {
    const std::filesystem::path target = storedFile("shared.tvscene");
    // Replaces the file chooser and answers at once with the target path, so no system window has
    // to be handled. The lambda refers to target, which lives until the end of the test.
    home._scenePackageSaveLocationPicker = [&](const QString&, auto done) { done(target.string()); };
    openSavedStages();
    click(panel()->exportButton());
    ASSERT_TRUE(pumpEventsUntil([&] { return qobject_cast<SceneExportDialog*>(root->dialogs()->top()) != nullptr; }));
    // The dialog appears only after events have run, hence the wait before this press. The export
    // itself goes on in the background, so the file is awaited next.
    qobject_cast<SceneExportDialog*>(root->dialogs()->top())->chooseLocationButton()->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return std::filesystem::exists(target); }));
    // The file can exist before its content is complete. The size is read only after the queue has
    // finished.
    testing::waitForFileQueue();
    EXPECT_GT(std::filesystem::file_size(target), 0u);
}

TEST_F(SavedStagesPanelTest, TheQuickStartCardCountsTheTargetsInWords) {
    const struct {
        std::size_t targets;
        const char* polish;
    } cases[] = {{1, "1 cel"}, {2, "2 celów"}, {0, "0 celów"}};
    for (const auto& c : cases) {
        StageConfiguration stage;
        stage.builtIn = false;
        stage.name = "Własny";
        stage.category = "SPORT";
        stage.targets.assign(c.targets, StageTargetInstance{});
        // The limit is shown in whole seconds and rounded: 12.6 becomes 13, where cutting off
        // would give 12.
        stage.parTimeSeconds = 12.6;
        stage.timedTargets = true;
        stage.movingTargets = false;
        stage.randomizeTargets = true;
        const auto config = panelOf({stage});
        ASSERT_EQ(config->quickStarts().size(), 1u);
        const QuickStartScenarioCard* card = config->quickStarts()[0];
        EXPECT_EQ(card->name()->text(), "Własny");
        EXPECT_TRUE(card->summary()->text().startsWith(QStringLiteral("SPORT / ") + QString::fromUtf8(c.polish) +
                                                       QStringLiteral(" / ")))
            << card->summary()->text().toStdString();
        EXPECT_EQ(card->limits()->text(),
                  QString::fromUtf8("LIMIT 13 s / czasowe: tak / ruch: nie / losowość: tak"));
    }
}

TEST_F(SavedStagesPanelTest, TheTileNamesTheGongOfASteelTypeOnlyAndClampsStaleIndexes) {
    StageConfiguration steel;
    steel.name = "Gongi";
    steel.description = "Opis <b>bez</b> formatu";
    steel.targetTypeIndex = typeIndexOf(TargetKind::steel);
    // These indexes lie outside their lists and must be pulled to the nearest end: gong 7 to index
    // 2, distance −3 to the first entry and background 999 to the last.
    steel.gongIndex = 7;
    steel.distanceIndex = -3;
    steel.backgroundIndex = 999;
    // The copy keeps the stale gong index and changes only name and type, so a gong name missing
    // from its line is due to the type.
    StageConfiguration paper = steel;
    paper.name = "Papier";
    paper.targetTypeIndex = typeIndexOf(TargetKind::ipsc);
    const auto config = panelOf({steel, paper});
    ASSERT_EQ(config->tiles().size(), 2u);
    const SavedStageTile* steelTile = config->tiles()[0];
    EXPECT_TRUE(steelTile->details()->text().endsWith(QStringLiteral(" / ") +
                                                      localizedLiteral(steelTile, QString::fromStdString(
                                                                                        home._gongs[2].name))))
        << steelTile->details()->text().toStdString();
    EXPECT_TRUE(steelTile->details()->text().contains(
        QString::number(int(home._distances.front())) + QStringLiteral(" m / ")));
    EXPECT_EQ(steelTile->thumbnail()->background(), home._backgrounds.back());
    // The tags must come through as written. The label's text alone is compared here, not how it
    // is drawn.
    EXPECT_EQ(steelTile->description()->text(), "Opis <b>bez</b> formatu");
    const QString paperLine = config->tiles()[1]->details()->text();
    for (const GongDefinition& gong : home._gongs) {
        EXPECT_FALSE(paperLine.contains(localizedLiteral(steelTile, QString::fromStdString(gong.name))));
    }
    // The tile reports its position in the list of stages, so the second one sends 1. Nothing is
    // removed, because the action only records.
    config->tiles()[1]->deleteButton()->click();
    EXPECT_EQ(deleted, std::vector<std::int64_t>{1});
}

TEST_F(SavedStagesPanelTest, OneStageCannotBeDeletedAndNoFavouriteListsNothing) {
    StageConfiguration only;
    only.name = "Jedyny";
    // A category of spaces alone makes no chip, so just the two fixed ones are expected.
    only.category = "  ";
    const auto config = panelOf({only});
    ASSERT_EQ(config->tiles().size(), 1u);
    EXPECT_FALSE(config->tiles()[0]->deleteButton()->isEnabled());
    EXPECT_EQ(config->tiles()[0]->favouriteButton()->icon(), PaintedIcon::starOutline);
    EXPECT_EQ(chipLabels(*config), (std::vector<QString>{"WSZYSTKIE", "ULUBIONE"}));
    EXPECT_EQ(config->emptyLine(), nullptr);

    // Choosing the filter rebuilds the tiles but leaves the quick starts alone: with no favourite
    // at all, the one stage is still offered there.
    config->chooseFilter("ULUBIONE");
    EXPECT_TRUE(config->tiles().empty());
    ASSERT_NE(config->emptyLine(), nullptr);
    EXPECT_EQ(config->emptyLine()->polish(), "Brak scenariuszy w tej kategorii.");
    EXPECT_EQ(config->quickStarts().size(), 1u);

    // A filter that no chip stands for falls back to the full list instead of showing an empty
    // panel.
    config->chooseFilter("GONE");
    EXPECT_EQ(config->filter(), "WSZYSTKIE");
    EXPECT_EQ(config->tiles().size(), 1u);
}

TEST_F(SavedStagesPanelTest, CategoriesDifferingInCaseShareAChipAndSpacesMakeAnother) {
    std::vector<StageConfiguration> stages(3);
    // The empty category gives no chip, "Sport" becomes "SPORT", and "sport " keeps its trailing
    // space and becomes a chip of its own.
    const char* categories[] = {"", "Sport", "sport "};
    for (std::size_t i = 0; i < stages.size(); ++i) {
        stages[i].name = "S" + std::to_string(i);
        stages[i].category = categories[i];
    }
    // The fourth stage repeats the second with its category in capitals. Filtering by "SPORT" then
    // finds S1 and S3 in list order and leaves out S2 because of its space.
    stages.push_back(stages[1]);
    stages.back().name = "S3";
    stages.back().category = "SPORT";
    const auto config = panelOf(stages);
    EXPECT_EQ(chipLabels(*config), (std::vector<QString>{"WSZYSTKIE", "ULUBIONE", "SPORT", "SPORT "}));
    config->chooseFilter("SPORT");
    ASSERT_EQ(config->tiles().size(), 2u);
    EXPECT_EQ(config->tiles()[0]->stage().name, "S1");
    EXPECT_EQ(config->tiles()[1]->stage().name, "S3");
    EXPECT_TRUE(config->chips()[2]->isSelected());
    EXPECT_FALSE(config->chips()[0]->isSelected());
}

}  // namespace
}  // namespace tarvona
