/*
 * Opens the target size dialog over a store in a temporary folder, presses its controls and checks
 * the scale, the result handed to the callback and the file on disk. The scale moves in steps of
 * 0.05 between 0.5 and 1.5, and slider positions 0 to 20 stand for the same steps. Applying saves
 * first and completes afterwards, so those tests pump events until the callback or the end of
 * saving is seen. Closing without applying completes with an empty result and writes nothing.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

#include "app/l10n/tr_text.h"
#include "app/ui/stepped_slider.h"
#include "app/training/target_zoom.h"
#include "app/training/target_zoom_dialog.h"
#include "engine/core/file_store.h"
#include "tests/app_training_views/training_root.h"

namespace tarvona {
namespace {

class TargetZoomDialogTest : public testing::TrainingRoot {
protected:
    // The counter tells a dialog that has not completed from one that completed with nothing, as
    // the result is empty in both cases.
    struct Opened {
        TargetZoomDialog* dialog = nullptr;
        int results = 0;
        std::optional<double> result;
    };

    // The record lives on the heap because the callback keeps its address, which must stay the
    // same when the record is returned to the test.
    std::unique_ptr<Opened> open(TargetZoomStore& zoom, double scale, bool qualification = false) {
        auto opened = std::make_unique<Opened>();
        opened->dialog = showTargetZoom(
            screen, "steel_arena", zoom, scale,
            [raw = opened.get()](std::optional<double> value) {
                ++raw->results;
                raw->result = value;
            },
            qualification);
        return opened;
    }

    // Declared before the store, whose path is built from it. Members go in reverse order, so the
    // folder is removed after the store is gone.
    QTemporaryDir folder;
    TargetZoomStore store{folder.filePath("target_zoom.json").toStdString()};
};

TEST_F(TargetZoomDialogTest, EveryChangeIsNormalisedToTheRange) {
    struct Case {
        double opened;
        double start;
    };
    // Finite values are brought to the nearest end: 2 becomes 1.5 and 0.1 becomes 0.5. Not a
    // number and minus infinity have no sensible nearest size and give 1, so infinity is not
    // simply clamped to 0.5.
    for (const Case& c : {Case{2, 1.5}, Case{std::numeric_limits<double>::quiet_NaN(), 1}, Case{0.1, 0.5},
                          Case{-std::numeric_limits<double>::infinity(), 1}}) {
        auto opened = open(store, c.opened);
        EXPECT_DOUBLE_EQ(opened->dialog->scale(), c.start) << c.opened;
        dialogs().close(opened->dialog);
        // Lets the closing finish while the record still exists, because the callback writes into
        // it.
        testing::drainEvents();
    }
    auto opened = open(store, 1.5);
    // Already at the upper end, so the press has no effect.
    opened->dialog->zoomInButton()->click();
    EXPECT_DOUBLE_EQ(opened->dialog->scale(), 1.5);
    EXPECT_EQ(opened->dialog->sizeLine(), "Rozmiar: 150%");
    opened->dialog->zoomOutButton()->click();
    EXPECT_NEAR(opened->dialog->scale(), 1.45, 1e-12);
    // The position counts steps from the lower end: (1.45 - 0.5) / 0.05 is 19.
    EXPECT_EQ(opened->dialog->slider()->value(), 19);
    opened->dialog->resetButton()->click();
    EXPECT_DOUBLE_EQ(opened->dialog->scale(), 1);
    // Ten presses lead from 1 down to 0.5, and the remaining five must not go below it.
    for (int i = 0; i < 15; ++i) opened->dialog->zoomOutButton()->click();
    EXPECT_DOUBLE_EQ(opened->dialog->scale(), 0.5);
    EXPECT_EQ(opened->dialog->slider()->value(), 0);
    // Steps the slider as a key press would, which shows that the slider and the buttons change
    // the same scale.
    opened->dialog->slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_NEAR(opened->dialog->scale(), 0.55, 1e-12);
}

TEST_F(TargetZoomDialogTest, EveryWayBackToFullSizeGivesExactlyOne) {
    // The qualification course compares the scale with 1 exactly: a scale that
    // only looks like 100 % would mark a standard run as a changed-scale training.
    struct Case {
        const char* what;
        double opened;
        // Each way starts from the opened scale and must end at full size. An empty function means
        // the opened scale is applied untouched.
        std::function<void(TargetZoomDialog&)> steps;
    } cases[] = {
        {"ten steps up from 50%", 0.5,
         [](TargetZoomDialog& dialog) {
             // The binary form of 0.05 is not exact, so adding it ten times to 0.5 may miss 1 by a
             // tiny amount. The scale has to be made anew from a whole number of steps.
             for (int i = 0; i < 10; ++i) dialog.zoomInButton()->click();
         }},
        {"ten steps down from 150%", 1.5,
         [](TargetZoomDialog& dialog) {
             for (int i = 0; i < 10; ++i) dialog.zoomOutButton()->click();
         }},
        {"the reset button", 1.35, [](TargetZoomDialog& dialog) { dialog.resetButton()->click(); }},
        {"the slider's middle", 0.75, [](TargetZoomDialog& dialog) { dialog.slider()->setSliderPosition(10); }},
        {"a stored 1.0", 1.0, [](TargetZoomDialog&) {}},
    };
    for (const Case& c : cases) {
        auto opened = open(store, c.opened);
        c.steps(*opened->dialog);
        // A plain comparison on purpose: the one for doubles would accept a neighbouring value.
        EXPECT_EQ(opened->dialog->scale(), 1.0) << c.what;
        opened->dialog->applyButton()->click();
        ASSERT_TRUE(testing::pumpEventsUntil([&] { return opened->results == 1; })) << c.what;
        ASSERT_TRUE(opened->result) << c.what;
        EXPECT_EQ(*opened->result, 1.0) << c.what;
        // A second store on the same file shows that the exact value was written and read back, as
        // it cannot answer from the first store's memory.
        TargetZoomStore reader(store.file());
        bool loaded = false;
        reader.load([&](const WriteOutcome&) { loaded = true; });
        ASSERT_TRUE(testing::pumpEventsUntil([&] { return loaded; })) << c.what;
        EXPECT_EQ(reader.value("steel_arena"), 1.0) << c.what;
    }
}

TEST_F(TargetZoomDialogTest, OnlyTheQualificationCourseShowsTheFbiNote) {
    auto plain = open(store, 1);
    // In ordinary training the note is not created at all, rather than created and hidden.
    EXPECT_EQ(plain->dialog->qualificationNote(), nullptr);
    dialogs().close(plain->dialog);
    auto qualification = open(store, 1, true);
    ASSERT_NE(qualification->dialog->qualificationNote(), nullptr);
    EXPECT_TRUE(qualification->dialog->qualificationNote()->text().startsWith("FBI: skala inna niż 100%"));
}

TEST_F(TargetZoomDialogTest, ApplyStoresTheScaleAndCompletesWithIt) {
    auto opened = open(store, 1);
    opened->dialog->zoomInButton()->click();
    opened->dialog->applyButton()->click();
    // No events have run since the press, so the save is still under way and the locked state can
    // be seen.
    EXPECT_TRUE(opened->dialog->isSaving());
    EXPECT_EQ(opened->dialog->applyButton()->text(), "ZAPISYWANIE…");
    EXPECT_FALSE(opened->dialog->slider()->isEnabled());
    EXPECT_FALSE(opened->dialog->cancelButton()->isEnabled());
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return opened->results == 1; }));
    ASSERT_TRUE(opened->result);
    EXPECT_NEAR(*opened->result, 1.05, 1e-12);
    // The store that was handed in knows the new scale at once, without loading the file again.
    EXPECT_NEAR(store.value("steel_arena"), 1.05, 1e-12);
    TargetZoomStore reader(store.file());
    bool loaded = false;
    reader.load([&](const WriteOutcome&) { loaded = true; });
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return loaded; }));
    EXPECT_NEAR(reader.value("steel_arena"), 1.05, 1e-12);
}

TEST_F(TargetZoomDialogTest, AFailedSaveKeepsTheScaleAndTheDialogOpen) {
    // A plain file now bears the name that the store needs for its folder, so the folder cannot be
    // made and the save must fail.
    std::ofstream(folder.filePath("blocker").toStdString()) << "a file where a folder should be";
    TargetZoomStore blocked(folder.filePath("blocker/target_zoom.json").toStdString());
    auto opened = open(blocked, 1);
    opened->dialog->zoomOutButton()->click();
    opened->dialog->applyButton()->click();
    // Waits for the end of saving and not for a result, because a failed save does not call the
    // callback.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return !opened->dialog->isSaving(); }));
    EXPECT_EQ(opened->results, 0);
    EXPECT_EQ(opened->dialog->statusText(), "Nie udało się zapisać skali. Spróbuj ponownie.");
    // The user's change from 1 to 0.95 survives, so applying again needs no new input.
    EXPECT_NEAR(opened->dialog->scale(), 0.95, 1e-12);
    EXPECT_TRUE(opened->dialog->applyButton()->isEnabled());
    EXPECT_EQ(opened->dialog->applyButton()->text(), "ZASTOSUJ");
    EXPECT_EQ(dialogs().count(), 1);
}

TEST_F(TargetZoomDialogTest, EscapeClosesWithNothingButNotWhileSavingAndAClickOutsideNever) {
    auto opened = open(store, 1);
    // The dialog's parent fills the area around it, and a point near its corner lies outside the
    // dialog.
    QTest::mouseClick(dialogs().top()->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dialogs().count(), 1) << "a click outside is ignored";

    opened->dialog->zoomInButton()->click();
    opened->dialog->applyButton()->click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key is delivered directly, with no event loop in between, so it arrives before the save
    // can report its end.
    QApplication::sendEvent(opened->dialog, &escape);
    EXPECT_EQ(dialogs().count(), 1) << "Escape is refused while saving";
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return opened->results == 1; }));

    // The dialog starts at the scale it is given, although 1.05 is stored by now.
    auto second = open(store, 1.2);
    second->dialog->zoomInButton()->click();
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // This time the key goes to the slider, which holds the focus in normal use. It has to be
    // passed up to the dialog to close it.
    QApplication::sendEvent(second->dialog->slider(), &again);
    testing::drainEvents();
    // Completed once, with nothing: Escape counts as leaving without a choice.
    EXPECT_EQ(second->results, 1);
    EXPECT_FALSE(second->result);
    EXPECT_NEAR(store.value("steel_arena"), 1.05, 1e-12) << "the first scale stays stored";
}

TEST_F(TargetZoomDialogTest, CancelLeavesTheFileUntouched) {
    auto opened = open(store, 1);
    opened->dialog->zoomInButton()->click();
    opened->dialog->cancelButton()->click();
    testing::drainEvents();
    EXPECT_EQ(opened->results, 1);
    EXPECT_FALSE(opened->result);
    // The file never existed in this test, so its absence shows that neither opening, changing nor
    // cancelling wrote to it.
    EXPECT_FALSE(std::filesystem::exists(store.file()));
}

}  // namespace
}  // namespace tarvona
