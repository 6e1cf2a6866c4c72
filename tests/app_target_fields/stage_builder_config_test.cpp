/*
 * Checks the stage builder panel on its own: what it shows for given values and which action each
 * control calls. The cases start from homeValues(), change a few fields and pass the result to
 * builder(), which shows a panel wired to actions that append a line of text to calls. Controls do
 * not change the values themselves; a case sees a new state by giving values to the panel again or
 * by building another one. Expected texts are Polish until a case switches the language, and the
 * event loop is drained after such changes before anything is read.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "app/l10n/tr_text.h"
#include "app/main/stage_background_image.h"
#include "app/main/stage_builder_config.h"
#include "app/main/target_type_fields.h"
#include "app/stage/core/stage_distances.h"
#include "app/ui/chrome_button.h"
#include "tests/app_target_fields/root_fixture.h"

namespace tarvona {
namespace {

// The builder's values as a new home holds them.
StageBuilderValues homeValues() {
    StageBuilderValues values;
    values.backgrounds.assign(builtInBackgrounds().begin(), builtInBackgrounds().end());
    values.distances.assign(distanceCatalogue().begin(), distanceCatalogue().end());
    // Entry 10 of the catalogue is 15 m, the distance the labels below expect.
    values.activeDistanceMeters = values.distances[10];
    values.targetTypes.assign(builtInTargetTypes().begin(), builtInTargetTypes().end());
    values.stageTargets = {StageTargetInstance{}};
    values.stageFeatures = defaultStageFeatures();
    return values;
}

// A builder outside any home, whose controls write down what they call.
class StageBuilderConfigTest : public testing::RootTest {
protected:
    std::vector<std::string> calls;

    // Turns each action into a line in calls, so a case can compare the kind, argument and order
    // of the calls in one go. Numbers pass through std::to_string, which writes a true flag as 1.
    StageBuilderActions recordingActions() {
        const auto record = [this](std::string name) {
            // The inner lambda copies name because the parameter is gone by the time a control
            // calls the action. Its auto argument lets one recorder serve actions that take
            // different number types and flags.
            return [this, name](auto argument) { calls.push_back(name + " " + std::to_string(argument)); };
        };
        StageBuilderActions actions;
        actions.selectBackground = record("background");
        actions.changeParTime = record("par");
        actions.changeTargetExposure = record("exposure");
        actions.toggleFeature = [this](const std::string& name) { calls.push_back("feature " + name); };
        actions.changeShotLimit = record("shot limit");
        actions.setAutoRepeat = record("auto repeat");
        actions.selectStageTarget = record("target");
        actions.selectDistance = record("distance");
        actions.addTarget = [this] { calls.push_back("add target"); };
        actions.saveAsNewStage = [this] { calls.push_back("save"); };
        return actions;
    }
    // Makes a new panel at each call and leaves earlier ones alone, so a case that calls it twice
    // must use the latest pointer. The panel keeps calling into this fixture's calls through the
    // recorded actions.
    StageBuilderConfig* builder(const StageBuilderValues& values) {
        auto* config = new StageBuilderConfig(values, recordingActions(), screen);
        config->show();
        testing::drainEvents();
        return config;
    }
    static QStringList entries(const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        return texts;
    }
};

TEST_F(StageBuilderConfigTest, AStageWithoutTargetsOffersTheDefaultTarget) {
    StageBuilderValues values = homeValues();
    values.stageTargets.clear();
    // With no targets the stored index 4 points at nothing; the panel shows one default target and
    // selects entry 0.
    values.selectedStageTargetIndex = 4;
    StageBuilderConfig* config = builder(values);
    const QComboBox* targets = config->targets()->choice();
    EXPECT_EQ(entries(targets), QStringList{"Cel 1: Tarcza IPSC / 15 m"});
    EXPECT_EQ(targets->currentIndex(), 0);
    EXPECT_EQ(config->exposure()->value(), "30 s");
    EXPECT_EQ(config->parTime()->value(), "10 s");
    EXPECT_EQ(config->distanceLabel()->text(), "Dystans aktywnej tarczy: 15 m");
    // activated is the signal Qt sends for a user's pick; changing the current index from code
    // would not send it. The default target is reported as index 0 like a real one.
    Q_EMIT config->targets()->choice()->activated(0);
    EXPECT_EQ(calls, std::vector<std::string>{"target 0"});
}

TEST_F(StageBuilderConfigTest, TargetsAreLabelledByTypeAndDistanceWithStoredIndexesClamped) {
    StageBuilderValues values = homeValues();
    StageTargetInstance far;
    // The out-of-range indexes must neither fail nor leave a label blank; each is pulled to the
    // nearest valid entry.
    far.targetTypeIndex = 99;  // past the types: the last one
    far.distanceIndex = -3;    // before the distances: 5 m
    far.exposureSeconds = 12.6;
    values.stageTargets = {StageTargetInstance{}, far};
    values.selectedStageTargetIndex = 7;  // past the targets: the last one
    // The fractions tell rounding from truncation: 9.4 becomes 9 and the exposure of 12.6 becomes
    // 13, while the distance of 7.9 becomes 7.
    values.parTimeSeconds = 9.4;
    values.activeDistanceMeters = 7.9;
    StageBuilderConfig* config = builder(values);
    const QString lastType = QString::fromStdString(builtInTargetTypes().back().name);
    EXPECT_EQ(entries(config->targets()->choice()),
              (QStringList{"Cel 1: Tarcza IPSC / 15 m", "Cel 2: " + lastType + " / 5 m"}));
    EXPECT_EQ(config->targets()->choice()->currentIndex(), 1);
    // No decimals: rounded; whole metres: truncated.
    EXPECT_EQ(config->exposure()->value(), "13 s");
    EXPECT_EQ(config->parTime()->value(), "9 s");
    EXPECT_EQ(config->distanceLabel()->text(), "Dystans aktywnej tarczy: 7 m");
}

TEST_F(StageBuilderConfigTest, TheShotLimitReadsNoLimitAtZero) {
    // Zero means unlimited and is replaced by words; from 1 upwards the number itself is shown.
    const struct {
        int limit;
        const char* shown;
    } cases[] = {{0, "bez limitu"}, {1, "1"}, {200, "200"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        StageBuilderValues values = homeValues();
        values.shotLimit = c.limit;
        EXPECT_EQ(builder(values)->series()->shotLimit()->value(), QString::fromUtf8(c.shown));
    }
}

TEST_F(StageBuilderConfigTest, WithoutAHomeTheRoundsShowOneAndDoNothingAndTheTimerButtonsAreDisabled) {
    StageBuilderConfig* config = builder(homeValues());
    ScenarioSeriesConfigField* series = config->series();
    EXPECT_EQ(series->rounds()->value(), "1");
    EXPECT_FALSE(series->nextRoundHint()->isVisible());
    EXPECT_FALSE(series->repeatBreak()->isVisible());
    // The click must leave both the figure and the call list untouched. The list is checked here,
    // before the working buttons below add to it.
    QTest::mouseClick(series->rounds()->plus(), Qt::LeftButton);
    testing::drainEvents();
    EXPECT_EQ(series->rounds()->value(), "1");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(config->timerButton()->isEnabled());
    EXPECT_FALSE(config->audioVisual()->timerButton()->isEnabled());
    // Every other button acts.
    for (QPushButton* button : {config->addTargetButton(), config->saveButton()}) {
        EXPECT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The two entries come from the two clicks in the loop; the earlier click on the rounds
    // stepper still adds nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"add target", "save"}));
}

TEST_F(StageBuilderConfigTest, TheDistanceUnitFollowsTheLanguageAndTheTextsAreTranslated) {
    StageBuilderConfig* config = builder(homeValues());
    const QComboBox* distances = config->distanceField()->choice();
    // The catalogue is not in order of length: entry 5 is 10 m and entry 26 is 3 m. An entry is
    // therefore known by its index, not by its rank.
    EXPECT_EQ(distances->itemText(5), QString::fromUtf8("10 metrów"));
    EXPECT_EQ(distances->itemText(26), QString::fromUtf8("3 metrów"));
    EXPECT_EQ(distances->currentIndex(), 10);
    AppLanguage::choose("en");
    testing::drainEvents();
    // The box fetched before the switch is read again, so the texts must change in place and the
    // box must survive.
    EXPECT_EQ(distances->itemText(5), "10 meters");
    EXPECT_EQ(config->heading()->text(), "Scene building");
    EXPECT_EQ(config->series()->shotLimit()->value(), "no limit");
    EXPECT_EQ(config->distanceLabel()->text(), "Active target distance: 15 m");
    EXPECT_EQ(config->targets()->choice()->itemText(0), "Target 1: IPSC target / 15 m");
    EXPECT_EQ(config->features()->summary(), "Timed targets: yes / movement: yes");
}

TEST_F(StageBuilderConfigTest, TheChecklistShowsTheFeaturesSwitchedHereAndTogglesByName) {
    StageBuilderValues values = homeValues();
    // This flag feeds the summary, which turns to "nie", and is separate from the feature rows,
    // which stay as listed.
    values.timedTargets = false;
    StageBuilderConfig* config = builder(values);
    std::vector<std::string> shown;
    for (const CheckRow* row : config->features()->rows()) shown.push_back(row->label()->polish().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"Koniec czasu beep", "Pokazuj przestrzeliny", "Cele ruchome",
                                               "No-shoot / kary"}));
    EXPECT_EQ(config->features()->summary(), "Cele czasowe: nie / ruch: tak");
    // The mark row starts switched on, and the click reports the feature by its Polish name rather
    // than by its position.
    CheckRow* marks = config->features()->rows()[1];
    EXPECT_EQ(marks->boxColour(), QColor::fromRgba(CheckRow::onColour));
    QTest::mouseClick(marks, Qt::LeftButton);
    EXPECT_EQ(calls, std::vector<std::string>{"feature Pokazuj przestrzeliny"});

    // Whatever their state, the voice, sounds and session record stay out.
    for (StageFeatureDefinition& feature : values.stageFeatures) feature.enabled = !feature.enabled;
    config = builder(values);
    EXPECT_EQ(config->features()->rows().size(), 4u);
    EXPECT_EQ(config->features()->rows()[1]->boxColour(), QColor::fromRgba(CheckRow::offColour));
}

TEST_F(StageBuilderConfigTest, CheckRowsAndSteppersCallWithTheOppositeStateAndOneStep) {
    StageBuilderConfig* config = builder(homeValues());
    QTest::mouseClick(config->series()->autoRepeat(), Qt::LeftButton);
    QTest::mouseClick(config->parTime()->minus(), Qt::LeftButton);
    QTest::mouseClick(config->exposure()->plus(), Qt::LeftButton);
    QTest::mouseClick(config->series()->shotLimit()->plus(), Qt::LeftButton);
    // A check row passes the state it should take, here 1 because auto repeat starts off. A
    // stepper passes the change and not the new value, so minus on a PAR of 10 s sends -1, not 9.
    EXPECT_EQ(calls, (std::vector<std::string>{"auto repeat 1", "par -1", "exposure 1", "shot limit 1"}));
    EXPECT_EQ(config->parTime()->minus()->polishToolTip(), "Zmniejsz");
    EXPECT_EQ(config->parTime()->plus()->polishToolTip(), QString::fromUtf8("Zwiększ"));
}

TEST_F(StageBuilderConfigTest, NewValuesBuildAnewOnlyTheGroupsTheyChange) {
    StageBuilderValues values = homeValues();
    StageBuilderConfig* config = builder(values);
    // Holding the old pointers shows which groups were replaced: a group built anew is a different
    // widget, a kept one has the same address.
    const std::array<QWidget*, 3> first{config->group(0), config->group(1), config->group(2)};
    QComboBox* heldTypes = config->targetType()->choice();

    // The PAR time belongs to group 0. The target type box must survive its change, since
    // replacing it would lose whatever the user was doing there.
    values.parTimeSeconds = 11;
    config->setValues(values);
    testing::drainEvents();
    EXPECT_NE(config->group(0), first[0]);
    EXPECT_EQ(config->group(1), first[1]);
    EXPECT_EQ(config->group(2), first[2]);
    EXPECT_EQ(config->targetType()->choice(), heldTypes);
    EXPECT_EQ(config->parTime()->value(), "11 s");

    // The same values again: the stepper just pressed stays.
    ChromeButton* plus = config->parTime()->plus();
    // Values equal to the current ones must rebuild nothing. Otherwise a stepper could vanish
    // under the mouse while it is being used.
    config->setValues(values);
    testing::drainEvents();
    EXPECT_EQ(config->parTime()->plus(), plus);

    // Both fields change before one setValues call, and groups 1 and 2 must each be replaced in
    // that single pass.
    values.hitMarkerDiameter = 32;
    values.gongIndex = 2;
    config->setValues(values);
    testing::drainEvents();
    EXPECT_NE(config->group(1), first[1]);
    EXPECT_NE(config->group(2), first[2]);
    EXPECT_EQ(config->audioVisual()->diameter()->value(), "32 px");
}

TEST_F(StageBuilderConfigTest, ThePanelFollowsTheWindowAndWrapsItsGroupsWhenNarrow) {
    const struct {
        int window;
        int panel;
        bool sideBySide;
    } cases[] = {{400, 320, false}, {1280, 1136, true}, {2000, 1140, true}};
    StageBuilderConfig* config = builder(homeValues());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(StageBuilderConfig::panelWidth(c.window), c.panel);
        root->resize(c.window, 900);
        // The root has to be resized first, because the size hint taken here must already reflect
        // the new window. Nothing else in the case sizes the panel.
        config->resize(config->sizeHint());
        testing::drainEvents();
        EXPECT_EQ(config->width(), c.panel);
        const int top0 = config->group(0)->y();
        // Groups side by side share the same top; once they wrap, at least one of the others lies
        // at a different height.
        EXPECT_EQ(config->group(1)->y() == top0 && config->group(2)->y() == top0, c.sideBySide);
        for (int i = 0; i < 3; ++i) EXPECT_LE(config->group(i)->geometry().right(), config->width());
    }
}

TEST_F(StageBuilderConfigTest, TheBackgroundPreviewShowsTheSelectedBackgroundUnderItsDescription) {
    StageBuilderValues values = homeValues();
    values.backgroundIndex = 2;
    StageBuilderConfig* config = builder(values);
    SelectPreviewField* field = config->backgroundField();
    EXPECT_EQ(field->choice()->currentIndex(), 2);
    EXPECT_EQ(field->preview()->background(), builtInBackgrounds()[2]);
    EXPECT_EQ(field->preview()->height(), SelectPreviewField::previewHeight);
    EXPECT_EQ(field->description()->polish(), QString::fromStdString(builtInBackgrounds()[2].description));
    // The picked index goes to the action as it is. The panel does not select the background
    // itself, so the result is read from calls.
    Q_EMIT field->choice()->activated(4);
    EXPECT_EQ(calls, std::vector<std::string>{"background 4"});

    // The user's own background, named like a built-in one: its texts as stored, in every language.
    StageBackground own;
    // Sharing both texts with a built-in background proves that the name does not decide whether a
    // text is translated.
    own.name = builtInBackgrounds()[0].name;
    own.description = builtInBackgrounds()[0].description;
    own.source = "/nowhere/own.png";
    values.backgrounds.push_back(own);
    // The new background is last, so its index is the size less one. The cast comes first to keep
    // the arithmetic signed, like the field.
    values.backgroundIndex = std::int64_t(values.backgrounds.size()) - 1;
    AppLanguage::choose("en");
    field = builder(values)->backgroundField();
    EXPECT_EQ(field->choice()->currentText(), QString::fromStdString(own.name));
    EXPECT_EQ(field->description()->text(), QString::fromStdString(own.description));
    // The counterpart: the built-in background has the same stored description, but in English it
    // must show something other than that Polish text.
    values.backgroundIndex = 0;
    field = builder(values)->backgroundField();
    EXPECT_NE(field->description()->text(), QString::fromStdString(own.description));
}

}  // namespace
}  // namespace tarvona
