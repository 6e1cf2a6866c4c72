/*
 * Drives the drill and challenge settings dialogs through their real controls and checks what
 * reaches the dialog's JSON map, the captions and the stored file. A test opens a dialog on a
 * store whose file lies in a temporary folder, moves controls found by object name, then saves or
 * dismisses. Edits stay in the map that values() returns until the save button is pressed. The
 * outcome arrives later through the completion recorded in OpenedDialog, so events have to be
 * pumped before results or result is read.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <vector>

#include "app/animated_drills/drill_settings_dialog.h"
#include "app/animated_drills/drill_store.h"
#include "app/challenges/challenge_settings_dialog.h"
#include "app/challenges/challenge_store.h"
#include "app/l10n/tr_text.h"
#include "app/ui/switch_row.h"
#include "tests/app_game_settings/settings_dialog_fixture.h"
#include "tests/support/file_queue_hold.h"

namespace tarvona {
namespace {

using testing::OpenedDialog;
using DrillOpened = OpenedDialog<DrillSettingsDialog, DrillSettings>;
using ChallengeOpened = OpenedDialog<ChallengeSettingsDialog, ChallengeSettings>;

class DrillDialogTest : public testing::SettingsDialogFixture {
protected:
    std::unique_ptr<DrillOpened> open(DrillKind kind, DrillStore& drills, const DrillSettings& settings = {}) {
        // Kept on the heap because done() captures the address of this object: it must neither
        // move nor die while the dialog can still complete.
        auto opened = std::make_unique<DrillOpened>();
        opened->dialog = DrillSettingsDialog::open(screen, kind, settings, drills, screen, opened->done());
        EXPECT_NE(opened->dialog, nullptr);
        return opened;
    }
    // Matches the start of the Polish text, so a note may go on after the given words without
    // breaking the test.
    bool hasNote(QWidget* dialog, const QString& start) const {
        for (const TrText* text : dialog->findChildren<TrText*>()) {
            if (text->polish().startsWith(start)) return true;
        }
        return false;
    }

    // The base fixture is built first, so the temporary folder that file() needs already exists
    // here.
    DrillStore store{file("drill.json")};
};

// What one kind must offer: names in shown have to be visible, while names in absent must not
// exist in the dialog at all, so a hidden control fails too.
struct KindRows {
    DrillKind kind;
    std::vector<const char*> shown;
    std::vector<const char*> absent;
    bool answerNote;
};

TEST_F(DrillDialogTest, EachKindShowsOnlyItsRows) {
    for (const KindRows& c :
         {KindRows{DrillKind::biathlon,
                   {"drill-rounds", "drill-limit", "drill-size", "snow"},
                   {"drill-travel", "drill-hold", "random", "drill-rule", "voice", "drill-volume"},
                   false},
          KindRows{DrillKind::tunnel,
                   {"drill-rounds", "drill-travel", "drill-hold", "drill-size", "random"},
                   {"drill-limit", "snow", "drill-rule", "voice", "drill-volume"},
                   false},
          KindRows{DrillKind::command,
                   {"drill-rounds", "drill-limit", "drill-size", "random", "drill-rule", "voice", "drill-volume"},
                   {"drill-travel", "drill-hold", "snow"},
                   true}}) {
        auto opened = open(c.kind, store);
        for (const char* name : c.shown) EXPECT_TRUE(shows(opened->dialog, name)) << name;
        for (const char* name : c.absent) EXPECT_EQ(control(opened->dialog, name), nullptr) << name;
        EXPECT_EQ(hasNote(opened->dialog, "Czas na odpowiedź zaczyna się"), c.answerNote);
        EXPECT_TRUE(hasNote(opened->dialog, "Zapis przygotowuje nowy trening."));
        // The completion points into opened, which dies at the end of this pass, so the dialog is
        // closed and the pending events are run before that.
        dialogs().close(opened->dialog);
        testing::drainEvents();
    }
}

TEST_F(DrillDialogTest, ControlsWriteTheMapAndTheCaptionsShowIt) {
    auto opened = open(DrillKind::command, store);
    DrillSettingsDialog* dialog = opened->dialog;
    EXPECT_EQ(dialog->title()->text(), "Kolor i komenda — ustawienia");
    EXPECT_EQ(caption(dialog, "drill-rounds"), "Liczba rund: 5");
    EXPECT_EQ(caption(dialog, "drill-limit"), "Czas na rundę (s): 15,0");

    moveSlider(dialog, "drill-rounds", 9);
    // JSON numbers compare by value, so 10 would also equal 10.0; the type is checked separately
    // because the settings reader refuses a real number for rounds.
    EXPECT_TRUE(dialog->values()["rounds"].is_number_integer());
    // Slider positions count from 0 and rounds from 1, so position 9 gives 10.
    EXPECT_EQ(dialog->values()["rounds"], 10);
    EXPECT_EQ(caption(dialog, "drill-rounds"), "Liczba rund: 10");
    moveSlider(dialog, "drill-size", 3);
    EXPECT_EQ(compactJson(dialog->values()["size"]), "0.65");
    moveSlider(dialog, "drill-volume", 3);
    // The position must come out as exactly 0.3 in the stored text; a plain 3 * 0.1 in doubles is
    // 0.30000000000000004.
    EXPECT_EQ(compactJson(dialog->values()["volume"]), "0.3");
    EXPECT_EQ(caption(dialog, "drill-volume"), "Głośność komend: 0,3");

    control<SwitchRow>(dialog, "voice")->toggle()->click();
    EXPECT_EQ(dialog->values()["voice"], false);
    auto* rule = control<QComboBox>(dialog, "drill-rule");
    EXPECT_EQ(rule->currentText(), "Naprzemiennie: kolor i symbol");
    // Emits the signal of a user's choice directly, since QComboBox does not send activated when
    // code sets the index. Index 0 maps to "color".
    rule->activated(0);
    EXPECT_EQ(dialog->values()["rule"], "color");
    EXPECT_FALSE(std::filesystem::exists(file("drill.json"))) << "nothing is written before ZAPISZ";
}

TEST_F(DrillDialogTest, SavingWritesAllTenKeysAndClosesWithTheSettings) {
    DrillSettings opening;
    // The biathlon dialog has no rows for rule and travel, so these two values show whether keys
    // without a control pass through a save unchanged.
    opening.rule = "symbol";
    opening.travel = 6.5;
    auto opened = open(DrillKind::biathlon, store, opening);
    moveSlider(opened->dialog, "drill-rounds", 0);
    control<SwitchRow>(opened->dialog, "snow")->toggle()->click();
    // Taken before the click so that the write cannot finish until release(); the saving state in
    // between can then be checked without a race.
    testing::FileQueueHold hold;
    opened->dialog->saveButton()->click();
    EXPECT_TRUE(opened->dialog->isSaving());
    for (const char* name : {"drill-rounds", "drill-limit", "drill-size", "snow", "settings-cancel", "settings-save"}) {
        EXPECT_FALSE(control(opened->dialog, name)->isEnabled()) << name;
    }
    pressEscape(opened->dialog);
    EXPECT_EQ(dialogs().count(), 1) << "no dismissal while saving";
    hold.release();
    // Waits for the completion and stops the test if it never comes, because the lines below read
    // the result.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return opened->results == 1; }));
    ASSERT_TRUE(opened->result);
    EXPECT_EQ(opened->result->rounds, 1);
    EXPECT_FALSE(opened->result->snow);
    // The whole text is compared, which fixes the key order and the number forms: rounds is the
    // integer 1, limit the real 15.0, and travel and rule still hold their opening values.
    EXPECT_EQ(testing::fileText(file("drill.json")),
              R"({"rounds":1,"limit":15.0,"travel":6.5,"hold":3.0,"size":1.0,"snow":false,"random":true,)"
              R"("voice":true,"volume":0.8,"rule":"symbol"})");
    EXPECT_EQ(store.current(), *opened->result);
    EXPECT_EQ(dialogs().count(), 0);
}

TEST_F(DrillDialogTest, AFailedSaveKeepsTheDialogOpenWithItsErrorUntilItCloses) {
    DrillStore blocked(blockedFile("drill.json"));
    auto opened = open(DrillKind::tunnel, blocked);
    moveSlider(opened->dialog, "drill-hold", 2);
    // A failed save does not complete the dialog, so this wait ends through isSaving() turning
    // false while results stays 0.
    saveAndWait(*opened);
    EXPECT_EQ(opened->results, 0);
    EXPECT_FALSE(opened->dialog->isSaving());
    EXPECT_EQ(opened->dialog->shownErrorText(), "Nie udało się zapisać ustawień.");
    EXPECT_EQ(opened->dialog->values()["hold"], 2.0) << "the edited values stay";
    EXPECT_TRUE(opened->dialog->saveButton()->isEnabled());
    moveSlider(opened->dialog, "drill-hold", 4);
    EXPECT_EQ(opened->dialog->shownErrorText(), "Nie udało się zapisać ustawień.") << "an edit keeps the error";
    pressEscape(opened->dialog);
    // Dismissing counts as a completion too, but one without settings: results goes to 1 and
    // result stays empty.
    EXPECT_EQ(opened->results, 1);
    EXPECT_FALSE(opened->result);
}

TEST_F(DrillDialogTest, TheEnglishViewShowsNoPolishTitleOrCaption) {
    // Set before the dialog is opened. The decimal sign follows the language as well: the default
    // volume reads 0.8 here, where the Polish caption uses a comma.
    useEnglish();
    auto opened = open(DrillKind::command, store);
    EXPECT_EQ(opened->dialog->title()->text(), "Color and command — settings");
    EXPECT_EQ(caption(opened->dialog, "drill-rounds"), "Number of rounds: 5");
    EXPECT_EQ(caption(opened->dialog, "drill-volume"), "Command volume: 0.8");
    EXPECT_EQ(control<SwitchRow>(opened->dialog, "voice")->title()->text(), "Dorvi reads the commands");
    EXPECT_EQ(opened->dialog->cancelButton()->text(), "CANCEL");
}

class ChallengeDialogTest : public testing::SettingsDialogFixture {
protected:
    std::unique_ptr<ChallengeOpened> open(ChallengeKind kind, ChallengeStore& challenges) {
        auto opened = std::make_unique<ChallengeOpened>();
        // Opens with default settings, so a saved file holds the defaults plus whatever the test
        // moved.
        opened->dialog = ChallengeSettingsDialog::open(screen, kind, {}, challenges, screen, opened->done());
        EXPECT_NE(opened->dialog, nullptr);
        return opened;
    }

    ChallengeStore store{file("challenge.json")};
};

// Expected rows of one kind. The limit caption is part of the table because its wording differs
// between kinds, and switchLine is nullptr for a kind without the "random" switch.
struct ChallengeRows {
    ChallengeKind kind;
    const char* limitCaption;
    std::vector<const char*> shown;
    std::vector<const char*> absent;
    const char* switchLine;
};

TEST_F(ChallengeDialogTest, EachKindShowsOnlyItsRows) {
    for (const ChallengeRows& c :
         {ChallengeRows{ChallengeKind::field,
                        "Czas na stanowisko (s): 30,0",
                        {"challenge-size", "challenge-transition", "challenge-speed"},
                        {"challenge-release", "challenge-length", "challenge-cue", "random"},
                        nullptr},
          ChallengeRows{ChallengeKind::cascade,
                        "Czas na trafienia (s): 30,0",
                        {"challenge-size", "challenge-release", "random"},
                        {"challenge-transition", "challenge-speed", "challenge-length", "challenge-cue"},
                        "Wyłącz, aby przechodzić od lewej do prawej."},
          ChallengeRows{ChallengeKind::memory,
                        "Czas na trafienia (s): 30,0",
                        {"challenge-size", "challenge-length", "challenge-cue", "random"},
                        {"challenge-transition", "challenge-speed", "challenge-release"},
                        "Po pokazie wszystkie cele wyglądają tak samo."}}) {
        auto opened = open(c.kind, store);
        EXPECT_EQ(caption(opened->dialog, "challenge-limit"), c.limitCaption);
        for (const char* name : c.shown) EXPECT_TRUE(shows(opened->dialog, name)) << name;
        for (const char* name : c.absent) EXPECT_EQ(control(opened->dialog, name), nullptr) << name;
        // For the field kind the switch does not exist, so control() would give a null pointer to
        // read through.
        if (c.switchLine) {
            EXPECT_EQ(control<SwitchRow>(opened->dialog, "random")->subtitle()->text(), c.switchLine);
        }
        dialogs().close(opened->dialog);
        testing::drainEvents();
    }
}

TEST_F(ChallengeDialogTest, TheSequenceLengthMovesInWholeStepsAndIsWrittenAsAnInteger) {
    auto opened = open(ChallengeKind::memory, store);
    // Positions 0 to 3 give lengths 3 to 6, which is the whole range the settings reader takes: it
    // refuses 2 and 7.
    for (int position = 0; position <= 3; ++position) {
        moveSlider(opened->dialog, "challenge-length", position);
        EXPECT_EQ(opened->dialog->values()["length"], 3 + position);
        EXPECT_EQ(caption(opened->dialog, "challenge-length"),
                  QStringLiteral("Długość sekwencji: %1").arg(3 + position));
    }
    moveSlider(opened->dialog, "challenge-length", 1);
    moveSlider(opened->dialog, "challenge-limit", 1);
    saveAndWait(*opened);
    ASSERT_TRUE(opened->result);
    EXPECT_EQ(opened->result->length, 4);
    EXPECT_EQ(opened->result->limit, 15.0);
    const std::string text = testing::fileText(file("challenge.json"));
    // The closing comma is part of the search: "length":4, cannot match 4.0, which the reader
    // would refuse, while limit must carry its ".0".
    EXPECT_NE(text.find(R"("limit":15.0,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("length":4,)"), std::string::npos) << text;
}

}  // namespace
}  // namespace tarvona
