/*
 * Checks two shared widgets by sending them mouse clicks: a row holding a switch and two texts,
 * and a section that opens and closes under its header. The row tests share a fixture that places
 * the row in a shown root, and they count clicked signals to tell a user's action from a change
 * made in code. The section test runs once for each contents mode and counts the calls of its
 * build callback.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "app/l10n/app_language.h"
#include "app/l10n/tr_text.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/switch_row.h"
#include "app/ui/tarvona_system_app.h"
#include "app/ui/toggle_switch.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

// A switch row shown inside the root, so that its texts have a language.
class SwitchRowTest : public ::testing::Test {
protected:
    SwitchRowTest() {
        // The chosen language outlives a test, so both ends of the fixture set Polish. Without
        // that, the test that switches to English would leave it to whatever runs next.
        AppLanguage::choose("pl");
        root.resize(640, 400);
        row = new SwitchRow("Porównuj oba na tych samych klatkach",
                            "Zwiększa obciążenie. Do treningu trafia wyłącznie wybrany detektor.", &root);
        row->setGeometry(0, 0, 600, 60);
        root.show();
        testing::drainEvents();
    }
    ~SwitchRowTest() override { AppLanguage::choose("pl"); }

    TarvonaSystemApp root;
    SwitchRow* row;
};

TEST_F(SwitchRowTest, AClickOnTheSwitchOrTheTextsFlipsItAndSaysSo) {
    QSignalSpy clicks(row, &SwitchRow::clicked);
    QTest::mouseClick(row->toggle(), Qt::LeftButton);
    EXPECT_TRUE(row->isChecked());
    // Sent to the row itself and not to its switch, so the row has to flip the state by its own
    // handling.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(row->isChecked());
    ASSERT_EQ(clicks.size(), 2);
    // The signal carries the new state: true after the first click, false after the second.
    EXPECT_EQ(clicks[0][0].toBool(), true);
    EXPECT_EQ(clicks[1][0].toBool(), false);
}

TEST_F(SwitchRowTest, SettingTheStateFromCodeIsNoAction) {
    QSignalSpy clicks(row, &SwitchRow::clicked);
    row->setChecked(true);
    EXPECT_TRUE(row->isChecked());
    EXPECT_EQ(clicks.size(), 0);
}

TEST_F(SwitchRowTest, ADisabledRowIsInert) {
    QSignalSpy clicks(row, &SwitchRow::clicked);
    row->setEnabled(false);
    // Both ways in are tried, as either could flip the state without the other.
    QTest::mouseClick(row->toggle(), Qt::LeftButton);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(row->isChecked());
    EXPECT_EQ(clicks.size(), 0);
}

TEST_F(SwitchRowTest, TextsFollowTheLanguage) {
    EXPECT_EQ(row->title()->text(), "Porównuj oba na tych samych klatkach");
    AppLanguage::choose("en");
    testing::drainEvents();
    // The row was given Polish strings only, so the English text has to be found from them.
    EXPECT_EQ(row->title()->text(), "Compare both on the same frames");
    EXPECT_EQ(row->subtitle()->text(), "Increases load. Only the selected detector feeds training.");
}

struct SectionCase {
    CollapsibleSection::Contents mode;
    // Counted after opening, closing and opening again.
    int buildsAfterTwoOpenings;
    bool contentsKeptWhenClosed;
};

class CollapsibleSectionTest : public ::testing::TestWithParam<SectionCase> {};

TEST_P(CollapsibleSectionTest, OpensOnClickAndBuildsItsContentsAsItsModeSays) {
    int builds = 0;
    CollapsibleSection section(
        "Porównanie detektorów",
        [&] {
            ++builds;
            return new QLabel("zawartość");
        },
        GetParam().mode);
    section.resize(400, 300);
    section.show();
    QSignalSpy changes(&section, &CollapsibleSection::expandedChanged);
    // Collapsed at first, nothing built.
    EXPECT_FALSE(section.isExpanded());
    EXPECT_EQ(section.contents(), nullptr);
    EXPECT_EQ(builds, 0);

    QTest::mouseClick(section.header(), Qt::LeftButton);
    ASSERT_TRUE(section.isExpanded());
    // A QPointer turns null when its widget is deleted, so after closing it tells whether the
    // contents were dropped or only hidden.
    QPointer<QWidget> first = section.contents();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());

    QTest::mouseClick(section.header(), Qt::LeftButton);
    EXPECT_FALSE(section.isExpanded());
    EXPECT_EQ(first != nullptr, GetParam().contentsKeptWhenClosed);
    if (first) EXPECT_FALSE(first->isVisible());

    section.setExpanded(true);
    EXPECT_EQ(builds, GetParam().buildsAfterTwoOpenings);
    // Two clicks and one call from code. Unlike the switch row, the section reports changes made
    // in code too.
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[1][0].toBool(), false);
}

INSTANTIATE_TEST_SUITE_P(Modes, CollapsibleSectionTest,
                         ::testing::Values(SectionCase{CollapsibleSection::Contents::lazy, 2, false},
                                           SectionCase{CollapsibleSection::Contents::kept, 1, true}));

}  // namespace
}  // namespace tarvona
