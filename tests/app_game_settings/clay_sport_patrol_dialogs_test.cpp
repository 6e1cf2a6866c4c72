/*
 * Opens the clay, sport and patrol settings dialogs on a test screen, works their controls as a
 * user would, and checks captions, visible rows, saved results and error texts. Each fixture's
 * open() pairs a dialog with a holder whose callback the dialog receives; a test then edits
 * fields, calls saveAndWait and looks at the holder's result, the dialog's error or the file.
 * Saving finishes through the event loop, so the tests pump events before they judge it. A refused
 * dialog stays open, and loops close it and drain events before opening the next.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <vector>

#include "app/clay_range/clay_settings_dialog.h"
#include "app/clay_range/clay_settings_store.h"
#include "app/l10n/tr_text.h"
#include "app/ui/segmented_buttons.h"
#include "app/ui/switch_row.h"
#include "app/sport_scenes/sport_settings_dialog.h"
#include "app/sport_scenes/sport_settings_store.h"
#include "app/walk_route/patrol_settings_dialog.h"
#include "app/walk_route/patrol_store.h"
#include "tests/app_game_settings/settings_dialog_fixture.h"

namespace tarvona {
namespace {

using testing::OpenedDialog;
using ClayOpened = OpenedDialog<ClaySettingsDialog, ClaySettings>;
using SportOpened = OpenedDialog<SportSettingsDialog, SportSettings>;
using PatrolOpened = OpenedDialog<PatrolSettingsDialog, PatrolSettings>;

class ClayDialogTest : public testing::SettingsDialogFixture {
protected:
    // The holder is created before the dialog because the dialog takes its callback. Handing it
    // back by pointer keeps its address unchanged. The null check is an EXPECT, since a gtest
    // ASSERT can't be used in a function that returns a value.
    std::unique_ptr<ClayOpened> open(ClaySettingsStore& clays, const ClaySettings& settings = {}) {
        auto opened = std::make_unique<ClayOpened>();
        opened->dialog = ClaySettingsDialog::open(screen, QStringLiteral("Rzutki — ustawienia sesji"), settings, clays,
                                                  screen, opened->done());
        EXPECT_NE(opened->dialog, nullptr);
        return opened;
    }
    // Emits the signal directly, which by itself does not change the box's current index. The
    // dialog therefore has to act on the index that the signal carries.
    void choose(QWidget* dialog, const char* name, int index) { control<QComboBox>(dialog, name)->activated(index); }

    ClaySettingsStore store{file("clay.json")};
};

TEST_F(ClayDialogTest, TheFieldsOpenWithACommaAndFollowTheModeAndTheRandomInterval) {
    auto opened = open(store);
    ClaySettingsDialog* dialog = opened->dialog;
    EXPECT_EQ(dialog->field("count")->text(), "25");
    EXPECT_EQ(dialog->field("minutes")->text(), "3,0");
    EXPECT_EQ(dialog->field("minInterval")->text(), "2,0");
    EXPECT_TRUE(shows(dialog, "clay-count"));
    EXPECT_FALSE(shows(dialog, "clay-minutes"));
    EXPECT_TRUE(shows(dialog, "clay-interval"));
    EXPECT_FALSE(shows(dialog, "clay-minInterval"));

    // Index 2 is the time mode, where the minutes replace the count.
    choose(dialog, "clay-mode", 2);
    EXPECT_EQ(dialog->values()["mode"], "time");
    EXPECT_TRUE(shows(dialog, "clay-minutes"));
    EXPECT_FALSE(shows(dialog, "clay-count"));
    // The random delay swaps the single interval for a shortest and a longest one; the two forms
    // are never expected together.
    control<SwitchRow>(dialog, "randomDelay")->toggle()->click();
    EXPECT_TRUE(shows(dialog, "clay-minInterval"));
    EXPECT_TRUE(shows(dialog, "clay-maxInterval"));
    EXPECT_FALSE(shows(dialog, "clay-interval"));
    // The shots mode uses the same count row as the targets mode, so the note about misses is what
    // tells the user that the number now limits shots.
    choose(dialog, "clay-mode", 1);
    EXPECT_TRUE(shows(dialog, "clay-count"));
    bool shotsLabel = false;
    for (const TrText* text : dialog->findChildren<TrText*>()) {
        // Visibility is asked relative to the dialog, so the note counts only if neither it nor a
        // parent inside the dialog is hidden. Its mere presence among the children would prove
        // nothing.
        shotsLabel |= text->isVisibleTo(dialog) && text->polish() == "Pudła również zużywają limit strzałów.";
    }
    EXPECT_TRUE(shotsLabel);
}

TEST_F(ClayDialogTest, TheSlidersMoveInTheirStepsAndShowPercent) {
    auto opened = open(store);
    EXPECT_EQ(caption(opened->dialog, "clay-clayScale"), "Wielkość rzutek: 100%");
    EXPECT_EQ(caption(opened->dialog, "clay-speed"), "Prędkość lotu: 100%");
    moveSlider(opened->dialog, "clay-clayScale", 21);
    // Comparing the JSON text and not the number also catches rounding residue from the slider
    // steps, such as 0.7000000000000001 in place of 0.7.
    EXPECT_EQ(compactJson(opened->dialog->values()["clayScale"]), "1.55");
    EXPECT_EQ(caption(opened->dialog, "clay-clayScale"), "Wielkość rzutek: 155%");
    moveSlider(opened->dialog, "clay-speed", 1);
    EXPECT_EQ(compactJson(opened->dialog->values()["speed"]), "0.7");
    EXPECT_EQ(control<SteppedSlider>(opened->dialog, "clay-clayScale")->bubbleText(), "155%");
}

// One text typed into one field under a given mode. When saves is false, the dialog must show its
// error and write no file.
struct ClayEntry {
    int mode;  // drop-down index: targets, shots, time
    const char* field;
    const char* text;
    bool saves;
};

TEST_F(ClayDialogTest, TypedNumbersAreReadOnlyFromTheFieldsShown) {
    // Both decimal marks and surrounding spaces are accepted. A count must be whole, so "12,5" is
    // refused, and 181 minutes or an interval of 0,3 is out of range. Nonsense in a hidden field
    // does no harm: "abc" as the count still saves in time mode, and so does a shortest interval
    // of 40 while the random delay is off.
    for (const ClayEntry& c : {ClayEntry{2, "minutes", "2,5", true}, ClayEntry{2, "minutes", "2.5", true},
                               ClayEntry{0, "count", " 12 ", true}, ClayEntry{0, "count", "12,5", false},
                               ClayEntry{1, "count", "", false}, ClayEntry{2, "count", "abc", true},
                               ClayEntry{0, "minutes", "abc", true}, ClayEntry{2, "minutes", "181", false},
                               ClayEntry{0, "interval", "0,3", false}, ClayEntry{0, "minInterval", "40", true}}) {
        // The file's existence is one of the checks, so the one saved by an earlier row has to go
        // first; otherwise a refused row would appear to have written it.
        std::filesystem::remove(file("clay.json"));
        auto opened = open(store);
        choose(opened->dialog, "clay-mode", c.mode);
        opened->dialog->field(c.field)->setText(c.text);
        saveAndWait(*opened);
        const std::string what = std::string(c.field) + " = \"" + c.text + "\"";
        EXPECT_EQ(opened->result.has_value(), c.saves) << what;
        EXPECT_EQ(std::filesystem::exists(file("clay.json")), c.saves) << what;
        if (c.saves) {
            EXPECT_EQ(opened->result->mode, static_cast<ClaySessionMode>(c.mode)) << what;
        } else {
            EXPECT_EQ(opened->dialog->shownErrorText(), ClaySettingsDialog::invalidText) << what;
            EXPECT_FALSE(opened->dialog->isSaving());
            dialogs().close(opened->dialog);
        }
        // Lets the dialog's pending events run while its holder still exists, before the next row
        // opens another.
        testing::drainEvents();
    }
    auto opened = open(store);
    choose(opened->dialog, "clay-mode", 2);
    opened->dialog->field("minutes")->setText("2,5");
    // This text would be valid if it were read. The "abc" row shows only that a hidden field can't
    // block a save; this one shows that its value is not taken over either.
    opened->dialog->field("count")->setText(" 12 ");
    saveAndWait(*opened);
    ASSERT_TRUE(opened->result);
    EXPECT_EQ(opened->result->minutes, 2.5);
    EXPECT_EQ(opened->result->count, 25) << "the hidden count keeps its opening value";
}

TEST_F(ClayDialogTest, WhileSavingTheButtonSaysSoAndAFailedWriteShowsItsOwnText) {
    ClaySettingsStore blocked(blockedFile("clay.json"));
    auto opened = open(blocked);
    // A refused value comes first, so that there is an error on show for the next save to clear.
    opened->dialog->field("count")->setText("0");
    saveAndWait(*opened);
    EXPECT_EQ(opened->dialog->shownErrorText(), ClaySettingsDialog::invalidText);
    opened->dialog->field("count")->setText("30");
    // Clicked directly and not through saveAndWait, because the checks below need the state
    // between the click and the end of the write: changed button text, no error and locked fields.
    opened->dialog->saveButton()->click();
    EXPECT_EQ(opened->dialog->saveButton()->text(), "ZAPISYWANIE…");
    EXPECT_EQ(opened->dialog->shownErrorText(), "") << "a save clears the earlier error";
    EXPECT_FALSE(opened->dialog->field("count")->isEnabled());
    // The failure is reported only once events are processed. Afterwards the dialog must be usable
    // again, with its button text restored and its fields enabled, so that the user can retry.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return !opened->dialog->isSaving(); }));
    EXPECT_EQ(opened->dialog->shownErrorText(), "Nie udało się zapisać ustawień.");
    EXPECT_EQ(opened->dialog->saveButton()->text(), "ZAPISZ");
    EXPECT_TRUE(opened->dialog->field("count")->isEnabled());
}

TEST_F(ClayDialogTest, TheEnglishViewTranslatesTheTitleAndCaptions) {
    // The language is set before the dialog opens. The title passed in by open() is still the
    // Polish one, so the dialog has to translate it itself.
    useEnglish();
    auto opened = open(store);
    EXPECT_EQ(opened->dialog->title()->text(), "Clays — session settings");
    EXPECT_EQ(caption(opened->dialog, "clay-clayScale"), "Clay size: 100%");
    EXPECT_EQ(caption(opened->dialog, "clay-speed"), "Flight speed: 100%");
}

class SportDialogTest : public testing::SettingsDialogFixture {
protected:
    std::unique_ptr<SportOpened> open(SportKind kind, SportSettingsStore& sports) {
        auto opened = std::make_unique<SportOpened>();
        opened->dialog = SportSettingsDialog::open(screen, kind, {}, sports, screen, opened->done());
        EXPECT_NE(opened->dialog, nullptr);
        return opened;
    }

    SportSettingsStore store{file("sport.json")};
};

struct SportRows {
    SportKind kind;
    std::vector<const char*> shown;  // beyond the limit, size and tempo of every kind
};

TEST_F(SportDialogTest, EachKindShowsOnlyItsRows) {
    // The rows that only some kinds have. Every one is checked for every kind, so a row shown by
    // mistake fails as surely as a missing one; for texas all six must be hidden.
    const char* extras[] = {"sport-delayMin", "sport-delayMax", "sport-exposure",
                            "randomOrder",    "sport-order",    "sport-difficulty"};
    for (const SportRows& c :
         {SportRows{SportKind::texas, {}}, SportRows{SportKind::pendulum, {"sport-delayMin", "sport-delayMax"}},
          SportRows{SportKind::mechanical, {"sport-exposure", "randomOrder", "sport-order"}},
          SportRows{SportKind::duel, {"sport-difficulty"}}}) {
        auto opened = open(c.kind, store);
        EXPECT_EQ(opened->dialog->title()->text(),
                  QString::fromStdString(SportInfo::of(c.kind).displayName) + QStringLiteral(" — ustawienia"));
        for (const char* name : {"sport-limit", "sport-size", "sport-speed"}) EXPECT_TRUE(shows(opened->dialog, name));
        for (const char* name : extras) {
            // Comparing through string_view matches the characters. Comparing the two char
            // pointers would test addresses, and equal literals need not share one.
            const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* shown) {
                                      return std::string_view(shown) == name;
                                  }) != c.shown.end();
            EXPECT_EQ(shows(opened->dialog, name), expected) << name;
        }
        dialogs().close(opened->dialog);
        testing::drainEvents();
    }
}

TEST_F(SportDialogTest, TheLimitMovesInTenSecondStepsAndTheCaptionShowsOneDecimal) {
    auto opened = open(SportKind::texas, store);
    EXPECT_EQ(caption(opened->dialog, "sport-limit"), "Limit sesji (s): 60,0");
    // The limit is 10 × (position + 1) seconds: position 0 gives 10, position 1 gives 20 and
    // position 59 gives 600.
    moveSlider(opened->dialog, "sport-limit", 0);
    EXPECT_EQ(opened->dialog->values()["limit"], 10.0);
    moveSlider(opened->dialog, "sport-limit", 59);
    EXPECT_EQ(caption(opened->dialog, "sport-limit"), "Limit sesji (s): 600,0");
    moveSlider(opened->dialog, "sport-limit", 1);
    // The limit stays a decimal number in JSON even when it is whole, hence "20.0" and not "20".
    EXPECT_EQ(compactJson(opened->dialog->values()["limit"]), "20.0");
}

// A typed order and the zero-based order expected from it; an empty optional means that the dialog
// must refuse the text.
struct OrderEntry {
    const char* text;
    std::optional<std::array<int, 6>> saved;
};

TEST_F(SportDialogTest, TheTypedOrderIsReadOneBased) {
    // Commas, semicolons and spaces all separate, and the gap in ",," is skipped: "3;1 5,,2 6 4"
    // reads as 3, 1, 5, 2, 6, 4 and is stored one lower, as 2, 0, 4, 1, 5, 3. Too few numbers, a
    // zero or a letter is refused. The last row is the smallest 64-bit integer, where taking one
    // off before checking the range would overflow.
    for (const OrderEntry& c :
         {OrderEntry{"3;1 5,,2 6 4", std::array<int, 6>{2, 0, 4, 1, 5, 3}}, OrderEntry{"1, 2, 3", std::nullopt},
          OrderEntry{"0, 1, 2, 3, 4, 5", std::nullopt}, OrderEntry{"1, 2, 3, 4, 5, x", std::nullopt},
          OrderEntry{"-9223372036854775808, 2, 3, 4, 5, 6", std::nullopt}}) {
        auto opened = open(SportKind::mechanical, store);
        EXPECT_EQ(opened->dialog->orderField()->text(), "1, 2, 3, 4, 5, 6");
        opened->dialog->orderField()->setText(c.text);
        saveAndWait(*opened);
        EXPECT_EQ(opened->result.has_value(), c.saved.has_value()) << c.text;
        if (c.saved) {
            EXPECT_EQ(opened->result->order, *c.saved);
        } else {
            EXPECT_EQ(opened->dialog->shownErrorText(), SportSettingsDialog::invalidText) << c.text;
            dialogs().close(opened->dialog);
        }
        testing::drainEvents();
    }
}

TEST_F(SportDialogTest, TheOrderFieldIsLockedWhileTheOrderIsRandomAndAWriteFailureShowsTheSameText) {
    SportSettingsStore blocked(blockedFile("sport.json"));
    auto opened = open(SportKind::mechanical, blocked);
    EXPECT_TRUE(opened->dialog->orderField()->isEnabled());
    // A random order makes the typed one meaningless, so the field is locked but stays in view.
    control<SwitchRow>(opened->dialog, "randomOrder")->toggle()->click();
    EXPECT_FALSE(opened->dialog->orderField()->isEnabled());
    saveAndWait(*opened);
    // A failed write must deliver no result. Unlike the clay dialog, this one shows the same text
    // for a failed write as for invalid input.
    EXPECT_EQ(opened->results, 0);
    EXPECT_EQ(opened->dialog->shownErrorText(), SportSettingsDialog::invalidText);
    EXPECT_EQ(opened->dialog->saveButton()->text(), "ZAPISZ");
}

class PatrolDialogTest : public testing::SettingsDialogFixture {
protected:
    // The range flag picks the wording of the journey, as the exposure test below shows; the scene
    // name passed in is the Polish one in both cases.
    std::unique_ptr<PatrolOpened> open(bool range, const PatrolSettings& settings = {}) {
        auto opened = std::make_unique<PatrolOpened>();
        opened->dialog = PatrolSettingsDialog::open(screen, settings, store, range, QStringLiteral("Leśny patrol"),
                                                    screen, opened->done());
        EXPECT_NE(opened->dialog, nullptr);
        return opened;
    }

    PatrolStore store{file("patrol.json")};
};

// A typed number of minutes and the value to be saved; an empty optional means refusal.
struct MinutesEntry {
    const char* text;
    std::optional<double> saved;
};

TEST_F(PatrolDialogTest, TheMinutesFieldTakesADecimalCommaAndRefusesTheRest) {
    // A comma and surrounding spaces are accepted. "0,05" is a proper number but too short a
    // session, so it is refused just like "abc" and the empty text.
    for (const MinutesEntry& c :
         {MinutesEntry{"2,5", 2.5}, MinutesEntry{" 60 ", 60.0}, MinutesEntry{"abc", std::nullopt},
          MinutesEntry{"", std::nullopt}, MinutesEntry{"0,05", std::nullopt}}) {
        auto opened = open(false);
        EXPECT_EQ(opened->dialog->minutesField()->text(), "2,0");
        opened->dialog->minutesField()->setText(c.text);
        saveAndWait(*opened);
        EXPECT_EQ(opened->result.has_value(), c.saved.has_value()) << c.text;
        if (c.saved) {
            EXPECT_EQ(opened->result->minutes, *c.saved);
        } else {
            EXPECT_EQ(opened->dialog->shownErrorText(), PatrolSettingsDialog::invalidText) << c.text;
            dialogs().close(opened->dialog);
        }
        testing::drainEvents();
    }
}

TEST_F(PatrolDialogTest, InShotsModeOnlyTheShotLimitIsReadAndTheOpeningMinutesAreKept) {
    auto opened = open(false, PatrolSettings{.minutes = 4.5});
    // Typed while the minutes are still in use and hidden by the switch to shots. The save must
    // neither stumble over the text nor lose the 4.5 that the dialog opened with.
    opened->dialog->minutesField()->setText("nonsense");
    opened->dialog->modeSelector()->segment(QStringLiteral("shots"))->click();
    EXPECT_EQ(opened->dialog->values()["mode"], "shots");
    EXPECT_TRUE(shows(opened->dialog, "patrol-shots"));
    EXPECT_FALSE(shows(opened->dialog, "patrol-minutes"));
    opened->dialog->shotsField()->setText("40");
    moveSlider(opened->dialog, "patrol-opponents", 0);
    // The number of opponents has to remain a JSON integer although a slider sets it, so that the
    // file holds 1 and not 1.0.
    EXPECT_TRUE(opened->dialog->values()["opponents"].is_number_integer());
    EXPECT_EQ(caption(opened->dialog, "patrol-opponents"), "Maksymalnie jednocześnie: 1");
    saveAndWait(*opened);
    ASSERT_TRUE(opened->result);
    EXPECT_EQ(opened->result->mode, PatrolLimit::shots);
    EXPECT_EQ(opened->result->shots, 40);
    EXPECT_EQ(opened->result->minutes, 4.5);
    EXPECT_EQ(opened->result->opponents, 1);
    // The whole file is compared, so key order and number format count too. Keys that this test
    // doesn't touch appear with their default values, and changing such a default means changing
    // this text.
    EXPECT_EQ(testing::fileText(file("patrol.json")),
              R"({"mode":"shots","minutes":4.5,"shots":40,"speed":1.2,"gapMin":3.0,"gapMax":6.0,"reaction":7.0,)"
              R"("opponents":1,"sway":true})");
}

TEST_F(PatrolDialogTest, AShortestPauseAboveTheLongestIsRefused) {
    auto opened = open(false);
    // Only the pair is wrong: the shortest pause is moved up and the longest down to its first
    // position. The dialog has to compare the two on saving, and must then write nothing.
    moveSlider(opened->dialog, "patrol-gapMin", 22);
    moveSlider(opened->dialog, "patrol-gapMax", 0);
    saveAndWait(*opened);
    EXPECT_EQ(opened->results, 0);
    EXPECT_EQ(opened->dialog->shownErrorText(), PatrolSettingsDialog::invalidText);
    EXPECT_FALSE(std::filesystem::exists(file("patrol.json")));
}

TEST_F(PatrolDialogTest, TheRangeJourneySpeaksOfTargetExposure) {
    for (const bool range : {false, true}) {
        auto opened = open(range);
        EXPECT_EQ(caption(opened->dialog, "patrol-reaction"),
                  range ? "Czas ekspozycji tarczy (s): 7,0" : "Czas dotarcia przeciwnika (s): 7,0");
        bool rangeNote = false;
        for (const TrText* text : opened->dialog->findChildren<TrText*>()) {
            // The note is found by its opening words, without asking whether it is visible. In the
            // forest journey it must therefore not exist at all, not merely be hidden.
            rangeNote |= text->polish().startsWith("Ruch odbywa się na ekranie. Czas ekspozycji");
        }
        EXPECT_EQ(rangeNote, range);
        dialogs().close(opened->dialog);
        testing::drainEvents();
    }
}

TEST_F(PatrolDialogTest, TheEnglishTitleTranslatesTheSceneNameAndTheWordAfterTheDash) {
    useEnglish();
    auto opened = open(false);
    EXPECT_EQ(opened->dialog->title()->text(), "Forest patrol — settings");
    // English captions use a decimal point, where the Polish ones above have a comma, as in "7,0".
    EXPECT_EQ(caption(opened->dialog, "patrol-speed"), "Walking tempo (×): 1.2");
}

}  // namespace
}  // namespace tarvona
