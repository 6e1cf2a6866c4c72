/*
 * Drives the session length dialog through its widgets: choosing the mode, typing a limit, saving,
 * cancelling and reading the translated texts. The fixture opens the dialog over a screen with a
 * store in the test's folder, and a CityOpened record counts the answers and keeps the result.
 * Saving reads the shown field, writes the file in the background and answers only when the write
 * succeeds. Several tests hold the file queue to look at the dialog while a save is pending.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <optional>

#include "app/city_walk/city_settings_dialog.h"
#include "app/city_walk/city_settings_store.h"
#include "app/l10n/tr_text.h"
#include "app/ui/segmented_buttons.h"
#include "tests/app_game_settings/settings_dialog_fixture.h"
#include "tests/support/file_queue_hold.h"

namespace tarvona {
namespace {

using CityOpened = testing::OpenedDialog<CitySettingsDialog, CitySessionSettings>;

// The limits the dialogs open with: neither is a default, so a saved value shows where it came from.
const CitySessionSettings opening{CitySessionMode::shots, 55, 4.5};

class CityDialogTest : public testing::SettingsDialogFixture {
protected:
    // The record lives on the heap, so its address stays the same when it is handed to the test. A
    // missing dialog is reported with EXPECT because the ASSERT macros cannot be used in a
    // function that returns a value.
    std::unique_ptr<CityOpened> open(CitySettingsStore& cities, const CitySessionSettings& settings = opening) {
        auto opened = std::make_unique<CityOpened>();
        opened->dialog = CitySettingsDialog::open(screen, settings, cities, screen, opened->done());
        EXPECT_NE(opened->dialog, nullptr);
        return opened;
    }
    static void choose(CitySettingsDialog* dialog, const char* mode) {
        dialog->modeSelector()->segment(QString::fromLatin1(mode))->click();
    }
    // The Polish texts of the dialog's translated texts that are shown.
    static QStringList shownTexts(QWidget* dialog) {
        QStringList texts;
        for (const TrText* text : dialog->findChildren<TrText*>()) {
            // Visibility is asked relative to the dialog, so only the hiding done inside the
            // dialog counts, whether or not the window itself is on screen.
            if (text->isVisibleTo(dialog)) texts << text->polish();
        }
        return texts;
    }
    static void clickOutside(QWidget* dialog) {
        // The click is sent to the dialog's parent, near its top-left corner, and not to the
        // dialog itself.
        QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
        testing::drainEvents();
    }

    CitySettingsStore store{file("city_walk_settings.json")};
};

TEST_F(CityDialogTest, TheSegmentsShowOneFieldAndTheHiddenOneKeepsItsText) {
    auto opened = open(store);
    CitySettingsDialog* dialog = opened->dialog;
    EXPECT_EQ(dialog->title()->text(), "City Walk — długość sesji");
    EXPECT_EQ(dialog->modeSelector()->selected(), "shots");
    EXPECT_EQ(dialog->shotsField()->text(), "55");
    EXPECT_EQ(dialog->minutesField()->text(), "4,5");
    EXPECT_TRUE(shows(dialog, "city-shot-limit"));
    EXPECT_FALSE(shows(dialog, "city-minute-limit"));
    EXPECT_TRUE(shownTexts(dialog).contains("1–1000; pudła i NO-SHOOT też się liczą."));
    EXPECT_TRUE(shownTexts(dialog).contains("Kolejne pary przeciwników pojawiają się do wybranego limitu. Dotarcie "
                                            "przeciwnika kończy sesję wcześniej. Zapis kończy bieżącą serię i "
                                            "przygotowuje nową — START pozostaje ręczny."));

    // The typed text differs from the opening 55, so finding it again after two switches shows
    // that the field was neither reset nor refilled.
    dialog->shotsField()->setText("77");
    choose(dialog, "time");
    EXPECT_TRUE(shows(dialog, "city-minute-limit"));
    EXPECT_FALSE(shows(dialog, "city-shot-limit"));
    EXPECT_TRUE(shownTexts(dialog).contains("Czas sesji w minutach"));
    EXPECT_TRUE(shownTexts(dialog).contains("0,1–180 min; np. 2,5 = 2 min 30 s."));
    choose(dialog, "shots");
    EXPECT_EQ(dialog->shotsField()->text(), "77");
}

TEST_F(CityDialogTest, OnlyTheShownFieldIsReadAndTheOtherLimitIsSavedAsOpened) {
    struct Case {
        const char* mode;
        const char* typed;   // into the field of the mode
        const char* hidden;  // into the other field, never read
        std::optional<CitySessionSettings> saved;
        const char* error;
    };
    // In the saving rows the hidden text is unusable, so reading it would fail or change the
    // result; the other limit must come from the opening value instead. Typing 2,5 minutes over a
    // hidden 0 saves 55 shots and 2.5 minutes. In the failing rows the hidden text is a valid
    // limit, so the error can come only from the shown field.
    for (const Case& c : {
             Case{"shots", " 40 ", "nonsense", CitySessionSettings{CitySessionMode::shots, 40, 4.5}, nullptr},
             Case{"time", "2,5", "0", CitySessionSettings{CitySessionMode::time, 55, 2.5}, nullptr},
             Case{"time", " 180 ", "", CitySessionSettings{CitySessionMode::time, 55, 180.0}, nullptr},
             Case{"time", "abc", "40", std::nullopt, CitySettingsDialog::minutesError},
             Case{"time", "0,05", "40", std::nullopt, CitySettingsDialog::minutesError},
             Case{"time", "", "40", std::nullopt, CitySettingsDialog::minutesError},
             Case{"shots", "12,5", "2,5", std::nullopt, CitySettingsDialog::shotsError},
             Case{"shots", "1001", "2,5", std::nullopt, CitySettingsDialog::shotsError},
             Case{"shots", "0", "2,5", std::nullopt, CitySettingsDialog::shotsError},
         }) {
        SCOPED_TRACE(std::string(c.mode) + " \"" + c.typed + "\"");
        // All cases use one file, so a file saved by an earlier case would break the check that a
        // refused value writes nothing.
        std::filesystem::remove(file("city_walk_settings.json"));
        auto opened = open(store);
        CitySettingsDialog* dialog = opened->dialog;
        choose(dialog, c.mode);
        const bool shots = std::string(c.mode) == "shots";
        (shots ? dialog->shotsField() : dialog->minutesField())->setText(QString::fromUtf8(c.typed));
        (shots ? dialog->minutesField() : dialog->shotsField())->setText(QString::fromUtf8(c.hidden));
        saveAndWait(*opened);
        if (c.saved) {
            ASSERT_TRUE(opened->result);
            EXPECT_EQ(*opened->result, *c.saved);
            // The file must hold both limits in compact JSON, including the one that was not
            // shown.
            EXPECT_EQ(testing::fileText(file("city_walk_settings.json")), compactJson(c.saved->toJson()));
        } else {
            EXPECT_EQ(opened->results, 0);
            EXPECT_EQ(dialog->shownErrorText(), QString::fromUtf8(c.error));
            EXPECT_FALSE(std::filesystem::exists(file("city_walk_settings.json")));
            // A refused value leaves the dialog open, so it is closed by hand before the next case
            // opens its own. This comes after the check of results, because closing also counts as
            // an answer.
            dialogs().close(dialog);
        }
        testing::drainEvents();
    }
}

TEST_F(CityDialogTest, ChoosingASegmentClearsTheError) {
    auto opened = open(store);
    opened->dialog->shotsField()->setText("many");
    saveAndWait(*opened);
    EXPECT_EQ(opened->dialog->shownErrorText(), CitySettingsDialog::shotsError);
    // The error concerned the shots field, which is now hidden, so both its text and its widget
    // must go.
    choose(opened->dialog, "time");
    EXPECT_EQ(opened->dialog->errorText(), "");
    EXPECT_FALSE(control(opened->dialog, "settings-error")->isVisibleTo(opened->dialog));
}

TEST_F(CityDialogTest, WhileSavingNothingIsEnabledAndNothingDismissesTheDialog) {
    auto opened = open(store);
    opened->dialog->shotsField()->setText("40");
    // Taken before the click, so the write cannot finish until release and the checks below see
    // the saving state for certain.
    testing::FileQueueHold hold;
    opened->dialog->saveButton()->click();
    EXPECT_TRUE(opened->dialog->isSaving());
    EXPECT_EQ(opened->dialog->saveButton()->text(), "ZAPISYWANIE…");
    CitySettingsDialog* dialog = opened->dialog;
    // The minutes field is not in the list because the dialog is in shots mode and hides it.
    for (QWidget* control : std::initializer_list<QWidget*>{dialog->modeSelector(), dialog->shotsField(),
                                                           dialog->cancelButton(), dialog->saveButton()}) {
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    // Escape and a click outside must both be ignored now: the dialog stays, and no answer is
    // given before the write ends.
    pressEscape(opened->dialog);
    clickOutside(opened->dialog);
    EXPECT_EQ(dialogs().count(), 1);
    EXPECT_EQ(opened->results, 0);
    hold.release();
    // Once the write may finish, the dialog answers exactly once and closes itself.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return opened->results == 1; }));
    ASSERT_TRUE(opened->result);
    EXPECT_EQ(opened->result->shots, 40);
    EXPECT_EQ(dialogs().count(), 0);
}

TEST_F(CityDialogTest, AFailedWriteKeepsTheDialogOpenAndTheOldFileIntact) {
    // A real file is saved first, so the test can show that the failed write left its contents
    // unchanged.
    ASSERT_TRUE(testing::saveNow(store, opening));
    const std::string before = testing::fileText(file("city_walk_settings.json"));
    // The temporary file cannot be written where a folder stands.
    testing::writeText(folder / "city_walk_settings.json.tmp" / "occupied", "x");
    auto opened = open(store);
    opened->dialog->shotsField()->setText("40");
    saveAndWait(*opened);
    // A failed write gives no answer. The dialog returns to its editable state with the error
    // shown, so the user can try again or cancel.
    EXPECT_EQ(opened->results, 0);
    EXPECT_FALSE(opened->dialog->isSaving());
    EXPECT_EQ(opened->dialog->shownErrorText(), CitySettingsDialog::writeFailure);
    EXPECT_EQ(opened->dialog->saveButton()->text(), "ZAPISZ");
    EXPECT_TRUE(opened->dialog->shotsField()->isEnabled());
    EXPECT_EQ(testing::fileText(file("city_walk_settings.json")), before);
    EXPECT_EQ(dialogs().count(), 1);
}

TEST_F(CityDialogTest, ASaveThatEndsAfterTheDialogWentAwayDoesNothing) {
    auto opened = open(store);
    opened->dialog->shotsField()->setText("40");
    testing::FileQueueHold hold;
    opened->dialog->saveButton()->click();
    // Closing from outside answers at once with an empty result, although the write is still
    // waiting. The write itself is not cancelled.
    dialogs().close(opened->dialog);
    testing::drainEvents();
    ASSERT_EQ(opened->results, 1);
    EXPECT_FALSE(opened->result);
    hold.release();
    // The dialog can no longer report the end of the save, so the file's appearance is the sign
    // that the write ran.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return std::filesystem::exists(file("city_walk_settings.json")); }));
    // Lets a late completion arrive before the count is checked, since a second answer would show
    // up only here.
    testing::drainEvents();
    EXPECT_EQ(opened->results, 1);
    EXPECT_EQ(dialogs().count(), 0);
}

TEST_F(CityDialogTest, TheEnglishViewTranslatesTheDialogsTexts) {
    // The language is switched before the dialog opens, so the field is filled with a decimal
    // point as well.
    useEnglish();
    // Opens in time mode, unlike the default, because only the shown field is read when saving.
    auto opened = open(store, {CitySessionMode::time, 30, 2.5});
    EXPECT_EQ(opened->dialog->title()->text(), "City Walk — session length");
    EXPECT_EQ(opened->dialog->modeSelector()->segment("shots")->text(), "Number of shots");
    EXPECT_EQ(opened->dialog->minutesField()->text(), "2.5");
    EXPECT_EQ(opened->dialog->cancelButton()->text(), "CANCEL");
    opened->dialog->minutesField()->setText("2.75");
    saveAndWait(*opened);
    ASSERT_TRUE(opened->result);
    // The value 2.75 has an exact binary form, so the comparison needs no tolerance.
    EXPECT_EQ(opened->result->minutes, 2.75);
}

}  // namespace
}  // namespace tarvona
