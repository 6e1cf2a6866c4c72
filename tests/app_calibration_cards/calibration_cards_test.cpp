/*
 * Exercises the prompt, the cards and the projection overlay as real widgets under the fixture's
 * root window. Clicks are counted through callbacks, sizes are read after resizing the root, and
 * texts are read after switching the application language. Events are drained after most such
 * changes, since layout and translation may arrive through the event queue. The language and the
 * projection state are shared by the whole application, not held by one widget.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "app/calibration/auto_calibration_mode_card.h"
#include "app/calibration/auto_calibration_prompt.h"
#include "app/calibration/calibration_projection_overlay.h"
#include "app/calibration/calibration_setup_card.h"
#include "app/calibration/camera_calibration_panel.h"
#include "app/l10n/tr_text.h"
#include "app/ui/elided_label.h"
#include "app/ui/panel_menu_card.h"
#include "app/ui/segmented_buttons.h"
#include "tests/app_calibration_panel/panel_fixture.h"

namespace tarvona::testing {
namespace {

using CalibrationCardsTest = PanelFixture;

// The prompt covers its parent completely and keeps doing so when the parent is resized. Clicking
// a disabled button does nothing in Qt, so `starts` stays at 0 while cancel still reports.
TEST_F(CalibrationCardsTest, PromptWithoutCameraAsksForOneAndOnlyCancels) {
    int starts = 0;
    int cancels = 0;
    auto* prompt = new AutoCalibrationPrompt(false, [&] { ++starts; }, [&] { ++cancels; }, root.get());
    prompt->show();
    drainEvents();

    EXPECT_EQ(prompt->geometry(), root->rect());
    EXPECT_EQ(prompt->line()->text(), "Wybierz kamerę");
    EXPECT_FALSE(prompt->startButton()->isEnabled());
    prompt->startButton()->click();
    prompt->cancelButton()->click();
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(cancels, 1);

    root->resize(1000, 600);
    drainEvents();
    EXPECT_EQ(prompt->geometry(), root->rect());
}

TEST_F(CalibrationCardsTest, PromptWithCameraStartsAndPlacesCancelUnderStart) {
    int starts = 0;
    // The cancel callback is null here, and the click on cancel below shows that the prompt
    // accepts this.
    auto* prompt = new AutoCalibrationPrompt(true, [&] { ++starts; }, nullptr, root.get());
    prompt->show();
    drainEvents();

    EXPECT_EQ(prompt->line()->text(), "Kamera gotowa. Skalibruj ją przed treningiem.");
    EXPECT_EQ(prompt->startButton()->text(), "KALIBRUJ");
    prompt->startButton()->click();
    prompt->cancelButton()->click();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(prompt->startButton()->size(), QSize(160, 54));
    EXPECT_EQ(prompt->cancelButton()->x(), prompt->startButton()->x());
    // `QRect::bottom()` is the last row inside the rectangle, so 1 is added to reach the edge
    // before the gap of 10. With a start button at y = 100 and 54 high, bottom is 153 and cancel
    // sits at 164.
    EXPECT_EQ(prompt->cancelButton()->y(), prompt->startButton()->geometry().bottom() + 1 + 10);
}

TEST_F(CalibrationCardsTest, PromptInEnglishIsEnglish) {
    struct Case {
        bool cameraReady;
        const char* line;
    };
    // The prompt is built and shown before the language changes, so its texts must be replaced in
    // place. Switching back to Polish also gives the next case the same starting point.
    for (const Case& c : {Case{true, "Camera ready. Calibrate it before training."}, Case{false, "Choose a camera"}}) {
        auto* prompt = new AutoCalibrationPrompt(c.cameraReady, nullptr, nullptr, root.get());
        prompt->show();
        AppLanguage::choose("en");
        drainEvents();

        EXPECT_EQ(prompt->title()->text(), "Camera calibration");
        EXPECT_EQ(prompt->line()->text(), c.line);
        EXPECT_EQ(prompt->startButton()->text(), "CALIBRATE");
        EXPECT_EQ(prompt->cancelButton()->text(), "CANCEL");
        AppLanguage::choose("pl");
        drainEvents();
        EXPECT_EQ(prompt->title()->text(), "Kalibracja kamery");
        // Removed by hand so that the prompts of the two cases do not lie on top of each other in
        // the root.
        delete prompt;
    }
}

TEST_F(CalibrationCardsTest, ReminderCardShowsItsStateAndReportsTheOtherChoiceOnce) {
    std::vector<bool> changes;
    auto* card = new AutoCalibrationModeCard(false, [&](bool value) { changes.push_back(value); }, root.get());
    card->show();
    drainEvents();

    EXPECT_EQ(card->width(), 520);
    EXPECT_EQ(card->reminderRow()->shownValue(), "wyłączone");
    EXPECT_EQ(card->startRow()->shownValue(), "bez przypomnienia");
    EXPECT_EQ(card->segments()->selected(), "off");

    // The card starts at "off", so the first click chooses what is already selected and reports
    // nothing. The first click on "on" reports true and the second is again no change, leaving one
    // entry.
    card->segments()->segment("off")->click();
    card->segments()->segment("on")->click();
    card->segments()->segment("on")->click();
    EXPECT_EQ(changes, std::vector<bool>{true});

    // A state set from code must refresh both rows, the reminder value and what will happen at the
    // start.
    card->setReminderEnabled(true);
    EXPECT_EQ(card->reminderRow()->shownValue(), "włączone");
    EXPECT_EQ(card->startRow()->shownValue(), "przypomni, gdy brak kalibracji");
}

TEST_F(CalibrationCardsTest, ReminderCardValuesFollowTheLanguage) {
    auto* card = new AutoCalibrationModeCard(true, nullptr, root.get());
    card->show();
    AppLanguage::choose("en");
    drainEvents();
    EXPECT_EQ(card->reminderRow()->shownValue(), "on");
    EXPECT_EQ(card->startRow()->shownValue(), "reminds when not calibrated");

    // No events are drained after this call, so the rows have to take the new value, already in
    // English, before it returns.
    card->setReminderEnabled(false);
    EXPECT_EQ(card->reminderRow()->shownValue(), "off");
    EXPECT_EQ(card->startRow()->shownValue(), "no reminder");
}

TEST_F(CalibrationCardsTest, SetupCardFollowsTheWindowUpToItsWidest) {
    auto* card = new CalibrationSetupCard(root.get());
    card->show();
    // The expected widths fit the window less 144, capped at 780: 800 gives 656, while 1920 would
    // give 1776 and is held at 780. Going back down to 1280 still leaves room for the cap.
    for (const auto& [window, expected] : {std::pair{800, 656}, std::pair{1920, 780}, std::pair{1280, 780}}) {
        root->resize(window, 720);
        drainEvents();
        EXPECT_EQ(card->panel()->width(), expected) << window;
        EXPECT_EQ(card->sizeHint().width(), expected) << window;
    }
}

// Title and row labels are translated, but values are data and stay untouched, even "KALIBRACJA
// OK", which reads like a translatable status. An index past the last row gives null.
TEST_F(CalibrationCardsTest, MenuCardKeepsValuesAsTheyStandAndFollowsTheWindow) {
    auto* card = new PanelMenuCard(345, "Ostatnia sesja", QColor(0x4C, 0xCB, 0x82),
                                   {{"Punkty", "KALIBRACJA OK"}, {"Czas", "1.50"}}, root.get());
    card->show();
    AppLanguage::choose("en");
    drainEvents();

    EXPECT_NE(card->title()->text(), "Ostatnia sesja");
    EXPECT_NE(card->rowLabel(0)->text(), "Punkty");
    EXPECT_EQ(card->rowValue(0)->text(), "KALIBRACJA OK");
    EXPECT_EQ(card->rowValue(1)->text(), "1.50");
    EXPECT_EQ(card->rowLabel(2), nullptr);

    // Here the width is held between 280 and 345: 450 less 144 gives 306, and 300 less 144 would
    // give 156, so the lower limit applies.
    for (const auto& [window, expected] : {std::pair{1280, 345}, std::pair{450, 306}, std::pair{300, 280}}) {
        root->resize(window, 720);
        drainEvents();
        EXPECT_EQ(card->width(), expected) << window;
    }

    // Replaces the whole list, so the old second row must be gone and not just left unchanged.
    card->setRows({{"Strzały", "3"}});
    EXPECT_EQ(card->rowValue(0)->text(), "3");
    EXPECT_EQ(card->rowValue(1), nullptr);
}

// Unlike the values of PanelMenuCard, the value of this row is translated together with its label.
TEST_F(CalibrationCardsTest, InfoRowTranslatesItsValue) {
    auto* row = new MenuCardInfoRow("Przypomnienie", "Włączone", root.get());
    row->show();
    drainEvents();
    EXPECT_EQ(row->shownValue(), "Włączone");

    AppLanguage::choose("en");
    drainEvents();
    EXPECT_EQ(row->shownValue(), "On");
    EXPECT_NE(row->label()->text(), "Przypomnienie");
}

TEST_F(CalibrationCardsTest, ProjectionOverlayKeepsTheStateAndLetsClicksThrough) {
    // The projection state is shared, so it is reset before the overlay is built and reads it. The
    // reset at the end keeps the shown state from reaching later tests.
    CalibrationRuntime::projection().setValue({});
    auto* overlay = new CalibrationProjectionOverlay(root.get());
    EXPECT_EQ(overlay->state(), CalibrationProjectionState{});
    // With this attribute Qt passes mouse events to the widgets below, so the overlay can lie over
    // the controls without blocking them.
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));

    const CalibrationProjectionState shown{true, 2, true, false};
    CalibrationRuntime::projection().setValue(shown);
    EXPECT_EQ(overlay->state(), shown);
    CalibrationRuntime::projection().setValue({});
    EXPECT_EQ(overlay->state(), CalibrationProjectionState{});
}

}  // namespace
}  // namespace tarvona::testing
