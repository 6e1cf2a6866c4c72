/*
 * Clicks through the language card inside a shown root window and checks what follows from a
 * choice: the labels, the checked segment, the change signal and the stored file. The fixture has
 * stored Polish before each test, so the first expectations are the Polish ones.
 */
#include "app/main/language_settings_card.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "engine/core/file_store.h"
#include "tests/app_l10n/language_fixture.h"

namespace tarvona {
namespace {

using LanguageSettingsCardTest = testing::LanguageFixture;

TEST_F(LanguageSettingsCardTest, SwitchingToEnglishRelabelsTheCardAndStoresTheChoice) {
    auto* card = new LanguageSettingsCard(child);
    root->resize(1000, 700);
    root->show();
    EXPECT_EQ(card->heading(), "Język");
    EXPECT_TRUE(card->segment("pl")->isChecked());
    EXPECT_EQ(card->segment("pl")->text(), "Polski");
    EXPECT_EQ(card->segment("en")->text(), "English");

    int notifications = 0;
    const auto connection =
        QObject::connect(&AppLanguage::selected(), &SelectedLanguage::changed, [&] { ++notifications; });
    // Polish is already selected, so choosing it again must not emit changed.
    card->segment("pl")->click();
    EXPECT_EQ(notifications, 0);

    card->segment("en")->click();
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(AppLanguage::selected().languageCode(), "en");
    EXPECT_EQ(card->heading(), "Language");
    EXPECT_TRUE(card->segment("en")->isChecked());
    EXPECT_FALSE(card->segment("pl")->isChecked());
    // The labels are checked straight after the click, but the file may be written later, so the
    // event loop runs until it holds the code.
    EXPECT_TRUE(testing::pumpEventsUntil([] { return readWholeFile(AppLanguage::file()) == "en"; }));
    QObject::disconnect(connection);
}

TEST_F(LanguageSettingsCardTest, WidthFollowsTheWindow) {
    auto* card = new LanguageSettingsCard(child);
    root->resize(1000, 700);
    root->show();
    EXPECT_EQ(card->width(), 520);
    root->resize(600, 700);
    // The window leaves 144 beside the card here, so a fixed width of 520 would fail.
    EXPECT_EQ(card->width(), 456);
}

}  // namespace
}  // namespace tarvona
