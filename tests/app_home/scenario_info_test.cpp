/*
 * Opens the information dialog with real mouse clicks on the stage's top bar and checks its texts
 * in Polish and English. A test opens a stage by name, clicks the button and reads the dialog on
 * top of the root's dialog stack, with events drained after each step. Pictures of the whole root
 * taken before and after are compared pixel by pixel, which shows whether the stage around the
 * dialog was dimmed or left changed.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "app/l10n/app_language.h"
#include "app/l10n/tr_text.h"
#include "app/main/scenario_info_dialog.h"
#include "app/main/scenario_info_section.h"
#include "app/main/stage_top_bar.h"
#include "app/ui/chrome_button.h"
#include "tests/app_home/live_run_fixture.h"

namespace tarvona {
namespace {

// INFO on the stage's top bar, clicked as the shooter clicks it.
class ScenarioInfoTest : public testing::LiveRunTest {
protected:
    void openStage(const std::string& name) {
        const auto found = std::find_if(home._stages.begin(), home._stages.end(),
                                        [&](const StageConfiguration& stage) { return stage.name == name; });
        // Stops here for an unknown name, before the end iterator is turned into an index.
        ASSERT_NE(found, home._stages.end()) << name;
        home._openScenarioFromCenter(std::int64_t(found - home._stages.begin()));
        testing::drainEvents();
    }
    void clickInfo() {
        QTest::mouseClick(screen->topBar().infoButton(), Qt::LeftButton);
        testing::drainEvents();
    }
    ScenarioInfoDialog* dialog() const { return qobject_cast<ScenarioInfoDialog*>(root->dialogs()->top()); }
    // Renders the root with its children, so an open dialog is part of the picture.
    QImage picture() const { return root->grab().toImage(); }
    // The share of the pixels outside except that are clearly darker in after
    // than in before: a dimmed surround darkens nearly all of them.
    static double darkenedShare(const QImage& before, const QImage& after, QRect except = {}) {
        EXPECT_EQ(after.size(), before.size());
        int darker = 0;
        int counted = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                // The default rectangle is empty and contains no point, so without one the whole
                // picture is counted.
                if (except.contains(x, y)) continue;
                ++counted;
                // value() is the brightest of the three channels, from 0 to 255. A drop from 200
                // to 184 is just 16 and does not count; a drop to 183 does.
                if (before.pixelColor(x, y).value() - after.pixelColor(x, y).value() > 16) ++darker;
            }
        }
        // Zero when the excluded rectangle covers everything, which avoids dividing by zero.
        return counted ? double(darker) / counted : 0;
    }
};

TEST_F(ScenarioInfoTest, InfoOpensTheStagesInformationOverTheStageLeftUndimmed) {
    openStage("El Presidente");
    // Taken before the click, as the undimmed state to compare with.
    const QImage before = picture();
    clickInfo();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->headerText(), "El Presidente");
    EXPECT_EQ(dialog()->taskSection()->title()->text(), "CEL SCENY");
    const QStringList task = dialog()->taskSection()->shownLines();
    ASSERT_FALSE(task.isEmpty());
    EXPECT_EQ(task.front(), QString::fromUtf8("Cel: przejścia między celami, kontrola splitów i utrzymanie celności w "
                                              "krótkim limicie czasu."));
    EXPECT_EQ(dialog()->settingsSection()->title()->text(), "USTAWIENIA");
    const QStringList settings = dialog()->settingsSection()->shownLines();
    // A fatal check, because the next line reads index 2.
    ASSERT_GE(settings.size(), 11);
    EXPECT_TRUE(settings[2].startsWith("Cele: ")) << settings[2].toStdString();

    // Around the dialog the stage shows as before, not dimmed.
    const QRect shown(dialog()->mapTo(root.get(), QPoint(0, 0)), dialog()->size());
    EXPECT_GE(shown.top(), 28);
    // Leaves room for a few pixels that change by themselves; dimming would bring the share close
    // to 1.
    EXPECT_LT(darkenedShare(before, picture(), shown), 0.01);
}

TEST_F(ScenarioInfoTest, TheCloseButtonOrEscapeClosesItAndTheStageIsAsItWas) {
    openStage("El Presidente");
    // Copies, not references, so that a change made while the dialog is open shows in the
    // comparison.
    const std::vector<StageConfiguration> stages = home._stages;
    const StageConfiguration active = home._activeScenario();
    const QImage before = picture();
    // The second round also shows that the dialog opens again after it was closed.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "close button");
        clickInfo();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->closeButton()->toolTip(), "Zamknij");
        if (escape) {
            QTest::keyClick(dialog(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(dialog()->closeButton(), Qt::LeftButton);
        }
        testing::drainEvents();
        EXPECT_EQ(root->dialogs()->count(), 0);
        EXPECT_EQ(home._stages, stages);
        EXPECT_EQ(home._activeScenario(), active);
        EXPECT_FALSE(home._running);
        // No rectangle is left out here: with the dialog gone, the whole picture has to match.
        EXPECT_LT(darkenedShare(before, picture()), 0.01);
    }
}

TEST_F(ScenarioInfoTest, InEnglishTheTitlesAreCapitalsAndASavedStagesDescriptionStaysAsWritten) {
    StageConfiguration stage;
    // The tags are part of the name, and the header has to give them back literally.
    stage.name = "Moja <b>scena</b>";
    stage.description = "Trzy tarcze: A i B";
    stage.shotLimit = 6;
    stage.autoRepeat = true;
    stage.repeatBreakSeconds = 4;
    // Features are stored under their Polish names and translated only for display, as the last
    // settings line shows.
    stage.stageFeatures = {{"Pokazuj przestrzeliny", true}, {"Koniec czasu beep", true}};
    // Goes straight into the list, which is where openStage looks the name up.
    home._stages.push_back(stage);
    openStage(stage.name);
    // Switched after the stage is open but before the dialog is made, so the dialog has to follow
    // the current language.
    AppLanguage::choose("en");
    testing::drainEvents();
    clickInfo();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->headerText(), "Moja <b>scena</b>");
    EXPECT_EQ(dialog()->taskSection()->title()->text(), "SCENE OBJECTIVE");
    EXPECT_EQ(dialog()->settingsSection()->title()->text(), "SETTINGS");
    const QStringList task = dialog()->taskSection()->shownLines();
    ASSERT_EQ(task.size(), 3);
    // Only the label is translated. The description stays Polish and gets the full stop it lacks.
    EXPECT_EQ(task[2], "Scene description: Trzy tarcze: A i B.");
    const QStringList settings = dialog()->settingsSection()->shownLines();
    EXPECT_TRUE(settings.contains("Shot limit: 6")) << settings.join('\n').toStdString();
    // Combines two fields: autoRepeat gives the automatic series and repeatBreakSeconds the 4 s.
    EXPECT_TRUE(settings.contains("Start: automatic series, break 4 s")) << settings.join('\n').toStdString();
    EXPECT_EQ(settings.back(), "Features: Show bullet holes, Time-up beep");
    EXPECT_EQ(dialog()->closeButton()->toolTip(), "Close");
}

}  // namespace
}  // namespace tarvona
