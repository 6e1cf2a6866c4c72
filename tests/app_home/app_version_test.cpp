/*
 * Checks that switching the language changes the word before the version but not the numbers,
 * draining events after each switch before reading the text.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "app/app_version/app_version.h"
#include "app/l10n/app_language.h"
#include "app/ui/tarvona_system_app.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

TEST(AppVersion, TheWordFollowsTheLanguageAndTheNumbersStay) {
    TarvonaSystemApp root;
    auto* card = new QWidget(&root);
    AppLanguage::choose("pl");
    testing::drainEvents();
    EXPECT_EQ(displayedAppVersion(card), "Wersja 1.0.13 (20)");
    AppLanguage::choose("en");
    testing::drainEvents();
    EXPECT_EQ(displayedAppVersion(card), "Version 1.0.13 (20)");
    // The language is chosen for the whole process, so Polish is restored.
    AppLanguage::choose("pl");
    testing::waitForFileQueue();
}

}  // namespace
}  // namespace tarvona
