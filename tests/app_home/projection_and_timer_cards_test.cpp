/*
 * Tests two cards of the panel's settings section, the projection geometry and the shared timer
 * settings, both by themselves and inside the home. By themselves they are built without a home
 * and their texts compared with the expected ones. Inside the home, clicks follow the shooter's
 * way from the stage's panel button to the card; a geometry step changes the home's field, shows
 * in the card and reaches its file through the file queue.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/main/builder_fields.h"
#include "app/main/projection_geometry_card.h"
#include "app/main/projection_panel_overlay.h"
#include "app/main/projection_section_window.h"
#include "app/main/projection_side_menu.h"
#include "app/main/shared_timer_settings_card.h"
#include "app/main/stage_top_bar.h"
#include "app/ui/chrome_button.h"
#include "app/ui/panel_menu_card.h"
#include "engine/core/file_store.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

// A settled home whose settings section the shooter opens from the stage's panel.
class ProjectionAndTimerCardsTest : public testing::SettledHomeTest {
protected:
    // The stage has to replace the centre before a test starts, since click() requires the panel
    // button to be visible.
    void SetUp() override {
        SettledHomeTest::SetUp();
        home._trainingCenterVisible = false;
        Q_EMIT home.changed();
        testing::drainEvents();
    }
    // A missing or invisible widget fails here instead of being clicked. Events are drained
    // afterwards so that the next step sees what the click brought about.
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
        testing::drainEvents();
    }
    void openSettings() {
        click(screen->topBar().panelButton());
        click(screen->panel().sideMenu()->button(PanelSectionId::settings));
    }
    // Finds a card by its zero-based place in the open section. Null stands both for a place past
    // the end and for a card of another type, so a caller that needs the card checks it first.
    template <typename Card>
    Card* cardAt(std::size_t place) const {
        const std::vector<QWidget*>& cards = screen->panel().sectionWindow()->cards();
        return place < cards.size() ? qobject_cast<Card*>(cards[place]) : nullptr;
    }
};

TEST_F(ProjectionAndTimerCardsTest, TheGeometryCardShowsTheValuesAndThePictureSizeOfTheDiagonal) {
    // The sizes fit a 16:9 picture: 100 inches are 254 cm, times 16/√337 gives 221.4 and times
    // 9/√337 gives 124.5, shown as 221 x 125. The distance has no part in it.
    const struct {
        double inches;
        double meters;
        const char* diagonal;
        const char* distance;
        const char* size;
    } cases[] = {
        {100, 5, "100 cali", "5.0 m", "221 x 125 cm"},
        {40, 1, "40 cali", "1.0 m", "89 x 50 cm"},
        {200, 24.5, "200 cali", "24.5 m", "443 x 249 cm"},
    };
    for (const auto& c : cases) {
        ProjectionGeometryCard card(c.inches, c.meters, {}, {});
        EXPECT_EQ(card.diagonal()->value(), c.diagonal);
        EXPECT_EQ(card.distance()->value(), c.distance);
        EXPECT_EQ(card.pictureSize()->shownValue(), c.size);
    }
}

TEST_F(ProjectionAndTimerCardsTest, ByClicksTheGeometryStepsWithinItsRangeAndIsStored) {
    openSettings();
    auto* card = cardAt<ProjectionGeometryCard>(4);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->pictureSize()->shownValue(), "221 x 125 cm");
    click(card->diagonal()->minus());
    EXPECT_EQ(home._screenDiagonalInches, 95);
    // Looked up again after the click, as a change of the home may rebuild the section's cards.
    card = cardAt<ProjectionGeometryCard>(4);
    EXPECT_EQ(card->diagonal()->value(), "95 cali");
    click(card->distance()->plus());
    EXPECT_EQ(home._shooterDistanceMeters, 5.5);
    EXPECT_EQ(cardAt<ProjectionGeometryCard>(4)->distance()->value(), "5.5 m");
    // The geometry is written through the file queue, so the file is read only after the queue has
    // been waited for.
    testing::waitForFileQueue();
    const std::string stored = readWholeFile(storedFile("projection_geometry.json")).value_or("");
    EXPECT_NE(stored.find("95"), std::string::npos) << stored;
    EXPECT_NE(stored.find("5.5"), std::string::npos) << stored;

    // Sets the upper end of the range directly; plus must then leave the value at 200 instead of
    // stepping to 205.
    home._screenDiagonalInches = 200;
    Q_EMIT home.changed();
    testing::drainEvents();
    click(cardAt<ProjectionGeometryCard>(4)->diagonal()->plus());
    EXPECT_EQ(home._screenDiagonalInches, 200);
    EXPECT_EQ(cardAt<ProjectionGeometryCard>(4)->diagonal()->value(), "200 cali");
}

TEST_F(ProjectionAndTimerCardsTest, TheDefaultTimerSettingsReadAsWrittenInBothLanguages) {
    const TrainingTimerSettings defaults;
    EXPECT_EQ(sharedTimerSummaryLines(defaults, false),
              QStringList({QString::fromUtf8("Komenda: Dorvi • Strzelec gotów?"),
                           QString::fromUtf8("Opóźnienie: Losowo 2.0–4.0 s"), QString::fromUtf8("Głośność bipu: 70%"),
                           QString::fromUtf8("Strzał: realistyczny • 70%"), QString::fromUtf8("Splity: pełna lista"),
                           QString::fromUtf8("Wyniki: nakładka")}));
    EXPECT_EQ(sharedTimerSummaryLines(defaults, true),
              QStringList({"Voice command: Shooter ready?", QString::fromUtf8("Delay: Random 2.0–4.0 s"),
                           "Beep volume: 70%", QString::fromUtf8("Shot sound: realistic • 70%"), "Splits: full list",
                           "Results: overlay"}));
}

TEST_F(ProjectionAndTimerCardsTest, TheOtherTimerSettingsReadAsWritten) {
    TrainingTimerSettings s;
    s.voice = false;
    s.randomDelay = false;
    s.fixedDelay = 2.5;
    // 12.5% rounds up to 13%. The voice volume below shows in neither summary, as the voice is
    // off.
    s.volume = 0.125;
    s.voiceVolume = 0.3;
    s.shotSound = false;
    s.recentShots = false;
    s.hud = TrainingHudLayout::bottom;
    EXPECT_EQ(sharedTimerSummaryLines(s, false),
              QStringList({QString::fromUtf8("Komenda: wyłączona"), QString::fromUtf8("Opóźnienie: Stałe 2.5 s"),
                           QString::fromUtf8("Głośność bipu: 13%"), QString::fromUtf8("Strzał: wyciszony"),
                           "Splity: lista ukryta", QString::fromUtf8("Wyniki: dół ekranu")}));
    s.hud = TrainingHudLayout::hidden;
    EXPECT_EQ(sharedTimerSummaryLines(s, true),
              QStringList({"Voice command: off", "Delay: Fixed 2.5 s", "Beep volume: 13%", "Shot sound: muted",
                           "Splits: list hidden", "Results: hidden"}));
}

TEST_F(ProjectionAndTimerCardsTest, WithoutAHomeTheTimerCardShowsTheDefaultsWithItsButtonsDisabled) {
    for (const char* language : {"pl", "en"}) {
        AppLanguage::choose(language);
        SharedTimerSettingsCard card;
        // The conversion to std::string compares the text; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(card.summary(), sharedTimerSummaryLines({}, std::string(language) == "en"));
        for (QPushButton* button : {card.zoomButton(), card.timerButton(), card.laserTuningButton()}) {
            EXPECT_FALSE(button->isEnabled());
        }
    }
}

TEST_F(ProjectionAndTimerCardsTest, UnderTheHomeTheTimerCardIsLastShowsItsSettingsAndOpensItsTools) {
    // 45.5% rounds up to 46% on the card. The voice volume is given a different value, so a card
    // that mixed up the two would read 10%.
    home._timerSettings.volume = 0.455;
    home._timerSettings.voiceVolume = 0.1;
    openSettings();
    // Seven cards put the timer card at place 6, the last.
    ASSERT_EQ(screen->panel().sectionWindow()->cards().size(), 7u);
    auto* card = cardAt<SharedTimerSettingsCard>(6);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->summary()[2], QString::fromUtf8("Głośność bipu: 46%"));
    for (QPushButton* button : {card->zoomButton(), card->timerButton(), card->laserTuningButton()}) {
        EXPECT_TRUE(button->isEnabled());
    }
    click(card->laserTuningButton());
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return !home._laserTuningOverlay.isNull(); }));
}

}  // namespace
}  // namespace tarvona
