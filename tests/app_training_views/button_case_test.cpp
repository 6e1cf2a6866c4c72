/*
 * Builds a cancel button in three ways, in a dialog card, through makeButton and as a
 * ChromeButton, and compares the shown text in Polish and then in English.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/ui/button_looks.h"
#include "app/ui/chrome_button.h"
#include "app/ui/dialog_card.h"
#include "tests/app_training_views/training_root.h"

namespace tarvona::testing {
namespace {

using ButtonCaseTest = TrainingRoot;

// One case rule for the buttons that act: capitals in both languages, however
// the label is written and whichever kit made the button.
TEST_F(ButtonCaseTest, EveryKindOfActingButtonShowsItsLabelInCapitals) {
    // The labels go in with mixed case, so the capitals must come from the buttons themselves.
    auto* card = new DialogCard(QStringLiteral("Ustawienia"), 400);
    QAbstractButton* cardButton = card->button(QStringLiteral("Anuluj"), ButtonLook::text, card);
    dialogs().open(card);
    QPushButton* plain = makeButton(QStringLiteral("Anuluj"), ButtonLook::outlined, screen);
    auto* chrome = new ChromeButton(ChromeButton::Look::text, PaintedIcon::restart, QStringLiteral("Anuluj"), screen);
    plain->show();
    chrome->show();
    drainEvents();
    // The casts give the list one element type, so text() can be read the same way from all three.
    for (QAbstractButton* button : {cardButton, static_cast<QAbstractButton*>(plain),
                                    static_cast<QAbstractButton*>(chrome)}) {
        EXPECT_EQ(button->text(), QStringLiteral("ANULUJ")) << button->metaObject()->className();
    }
    useEnglish();
    // The plain button has to be handed over for translation, while the other two must follow the
    // language without it.
    showTranslatedLabels({plain});
    drainEvents();
    for (QAbstractButton* button : {cardButton, static_cast<QAbstractButton*>(plain),
                                    static_cast<QAbstractButton*>(chrome)}) {
        EXPECT_EQ(button->text(), QStringLiteral("CANCEL")) << button->metaObject()->className();
    }
}

}  // namespace
}  // namespace tarvona::testing
