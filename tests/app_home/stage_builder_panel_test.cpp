/*
 * Drives the stage builder through real mouse and key events and checks that the home's fields,
 * the builder's widgets and the projected stage agree afterwards. Each test opens the builder from
 * the training centre, clicks or picks, and then reads the result back. Events are drained after
 * each interaction, so queued updates land before the next check. The tests look the builder up
 * again through the section window instead of holding one pointer to it.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "app/l10n/tr_text.h"
#include "app/main/projection_panel_overlay.h"
#include "app/main/projection_stage.h"
#include "app/main/stage_background_image.h"
#include "app/main/stage_builder_config.h"
#include "app/main/training_center_screen.h"
#include "app/main/training_center_top_bar.h"
#include "app/ui/chrome_button.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/simple_name_dialog.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

// A settled home whose builder the shooter opens from the training centre.
class StageBuilderPanelTest : public testing::SettledHomeTest {
protected:
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
        testing::drainEvents();
    }
    // BUDOWANIE in the centre.
    void openBuilder() {
        // Announces a change first, so that fields a test has set on the home directly can reach
        // the widgets before the builder opens.
        Q_EMIT home.changed();
        testing::drainEvents();
        click(screen->centre().topBar()->button(1));
        ASSERT_NE(builder(), nullptr);
    }
    // Gives null unless the section window holds exactly one card and that card is the builder, so
    // a different open section is not mistaken for it.
    StageBuilderConfig* builder() const {
        ProjectionSectionWindow* window = screen->panel().sectionWindow();
        if (!window || window->cards().size() != 1) return nullptr;
        return qobject_cast<StageBuilderConfig*>(window->cards().front());
    }
    // The shooter opens a dropdown and takes the entry at index with the keyboard.
    void pick(QComboBox* box, int index) {
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->showPopup();
        testing::drainEvents();
        // Moving the view's current index merely highlights the entry. Return commits it as a
        // user's choice, which makes the combo box emit its activated signal; setting the index on
        // the box itself would not.
        box->view()->setCurrentIndex(box->model()->index(index, 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
        testing::drainEvents();
    }
};

TEST_F(StageBuilderPanelTest, TheRoundCountAndRepeatsShowTheHintAndTheBreakAsTheyAskForThem) {
    openBuilder();
    const auto series = [&] { return builder()->series(); };
    EXPECT_EQ(series()->rounds()->value(), "1");
    EXPECT_FALSE(series()->nextRoundHint()->isVisible());
    EXPECT_FALSE(series()->repeatBreak()->isVisible());

    click(series()->autoRepeat());
    EXPECT_TRUE(home._autoRepeat);
    EXPECT_EQ(home._shotLimit, 10);
    EXPECT_FALSE(series()->nextRoundHint()->isVisible());
    EXPECT_TRUE(series()->repeatBreak()->isVisible());
    EXPECT_EQ(series()->repeatBreak()->value(), "2 s");
    EXPECT_EQ(series()->shotLimit()->value(), "10");

    // Repeat goes off before the second round is added, so the break's visibility now comes from
    // the round count alone. The hint needs a second round, while the break shows for either
    // reason.
    click(series()->autoRepeat());
    click(series()->rounds()->plus());
    EXPECT_EQ(home._roundCount, 2);
    EXPECT_FALSE(home._autoRepeat);
    EXPECT_EQ(series()->rounds()->value(), "2");
    EXPECT_TRUE(series()->nextRoundHint()->isVisible());
    EXPECT_TRUE(series()->repeatBreak()->isVisible());
    EXPECT_TRUE(builder()->timerButton()->isEnabled());
    EXPECT_TRUE(builder()->audioVisual()->timerButton()->isEnabled());
}

TEST_F(StageBuilderPanelTest, APressAtTheEndOfItsRangeKeepsTheStepperPressable) {
    // 60 is the top of the par time range, so the plus click cannot change the value. The same
    // button and group objects must survive it, and two minus clicks then give 60 - 1 - 1 = 58.
    home._parTimeSeconds = 60;
    openBuilder();
    ChromeButton* plus = builder()->parTime()->plus();
    QWidget* group = builder()->group(0);
    click(plus);
    EXPECT_EQ(home._parTimeSeconds, 60);
    EXPECT_EQ(builder()->parTime()->value(), "60 s");
    EXPECT_EQ(builder()->parTime()->plus(), plus);
    EXPECT_EQ(builder()->group(0), group);
    click(builder()->parTime()->minus());
    click(builder()->parTime()->minus());
    EXPECT_EQ(home._parTimeSeconds, 58);
    EXPECT_EQ(builder()->parTime()->value(), "58 s");
}

TEST_F(StageBuilderPanelTest, ABackgroundAndASecondTargetPickedByClicksReachTheStageAndTheSaveDialogOpens) {
    openBuilder();
    pick(builder()->backgroundField()->choice(), 3);
    EXPECT_EQ(home._backgroundIndex, 3);
    EXPECT_EQ(builder()->backgroundField()->preview()->background(), home._backgrounds[3]);
    EXPECT_EQ(screen->stage().input().background, home._backgrounds[3]);
    // The stage's input may be right while the drawn layer lags behind, so the picture widget is
    // checked as well.
    const auto* picture = screen->stage().backgroundLayer()->findChild<StageBackgroundImage*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->background(), home._backgrounds[3]);

    // Indexes count from zero, so the old size is the index of the target just added, and the
    // dropdown must have moved to it.
    const std::size_t before = home._stageTargets.size();
    click(builder()->addTargetButton());
    EXPECT_EQ(home._stageTargets.size(), before + 1);
    EXPECT_EQ(screen->stage().input().values.stageTargets.size(), before + 1);
    EXPECT_EQ(builder()->targets()->choice()->count(), int(before + 1));
    EXPECT_EQ(builder()->targets()->choice()->currentIndex(), int(before));

    pick(builder()->distanceField()->choice(), 0);
    EXPECT_EQ(home._distanceIndex, 0);
    EXPECT_EQ(builder()->distanceLabel()->text(), "Dystans aktywnej tarczy: 5 m");

    click(builder()->saveButton());
    EXPECT_NE(qobject_cast<SimpleNameDialog*>(root->dialogs()->top()), nullptr);
}

}  // namespace
}  // namespace tarvona
