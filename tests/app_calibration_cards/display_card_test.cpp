/*
 * Checks the rows and the widget that list the detected displays. The row tests call
 * displayConfigRows directly and compare label and value pairs in Polish, with and without
 * displays. The card test builds real widgets under the fixture's root, switches the application
 * language while they are shown and reads the texts back. After each switch the pending events
 * have to be drained before the labels are read.
 */
#include <gtest/gtest.h>

#include "app/calibration/display_config_card.h"
#include "app/l10n/tr_text.h"
#include "app/ui/elided_label.h"
#include "tests/app_calibration_panel/panel_fixture.h"

namespace tarvona::testing {
namespace {

DisplayDeviceInfo display(int index, int width, int height, double scale, bool primary) {
    DisplayDeviceInfo info;
    info.index = index;
    info.width = width;
    info.height = height;
    info.scale = scale;
    info.primary = primary;
    return info;
}

// Reduces the rows to label and value, so one EXPECT_EQ covers content, order and row count
// together; a missing or extra row fails too.
std::vector<std::pair<QString, QString>> pairs(const std::vector<MenuCardRow>& rows) {
    std::vector<std::pair<QString, QString>> shown;
    for (const MenuCardRow& row : rows) shown.emplace_back(row.label, row.value);
    return shown;
}

// The count includes the primary display. Labels of the others come from the index plus one, so
// index 1 becomes "Ekran 2", and the scale is written with one decimal, so 2 becomes "2.0x".
TEST(DisplayConfigRows, ListThePrimaryAndEveryOtherDisplayAndCountAll) {
    const std::vector<DisplayDeviceInfo> four{display(0, 2560, 1440, 2, true), display(1, 1920, 1080, 1, false),
                                              display(2, 1280, 800, 1.5, false), display(3, 800, 600, 1, false)};
    const std::vector<std::pair<QString, QString>> expected{{"Status", "Wykryte ekrany: 4"},
                                                            {"Wykryte", "4"},
                                                            {"Główny", "2560x1440 @ 2.0x"},
                                                            {"Ekran 2", "1920x1080 @ 1.0x"},
                                                            {"Ekran 3", "1280x800 @ 1.5x"},
                                                            {"Ekran 4", "800x600 @ 1.0x"}};
    EXPECT_EQ(pairs(displayConfigRows(four, "Wykryte ekrany: 4")), expected);
}

// With an empty list the count row stays and shows 0, and one mode row takes the place of the
// display rows.
TEST(DisplayConfigRows, WithoutDisplaysShowTheSingleScreenFallback) {
    const std::vector<std::pair<QString, QString>> expected{
        {"Status", ""}, {"Wykryte", "0"}, {"Tryb", "fallback jednego ekranu"}};
    EXPECT_EQ(pairs(displayConfigRows({}, "")), expected);
}

using DisplayCardTest = PanelFixture;

TEST_F(DisplayCardTest, InEnglishStatusLabelsAndFallbackTranslateAndSizesStay) {
    auto* none = new DisplayConfigCard({}, "Brak ekranów", root.get());
    // The primary display is second here, so the expected rows below also show that rows follow
    // the order of the list and the primary is not moved to the front.
    auto* two = new DisplayConfigCard({display(0, 2560, 1440, 2, false), display(1, 1920, 1080, 1, true)},
                                      "Wykryte ekrany: 2", root.get());
    none->show();
    two->show();
    AppLanguage::choose("en");
    drainEvents();

    EXPECT_EQ(none->width(), 520);
    // This status is expected back exactly as it was passed in, while the other card's status,
    // "Wykryte ekrany: 2", must turn into "Displays detected: 2".
    EXPECT_EQ(none->rowValue(0)->text(), "Brak ekranów");
    EXPECT_EQ(none->rowValue(2)->text(), "single-display fallback");
    const std::vector<std::pair<QString, QString>> shown{{"Status", "Displays detected: 2"},
                                                         {"Detected", "2"},
                                                         {"Display 1", "2560x1440 @ 2.0x"},
                                                         {"Primary", "1920x1080 @ 1.0x"}};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(two->rowLabel(int(i))->text(), shown[i].first);
        EXPECT_EQ(two->rowValue(int(i))->text(), shown[i].second);
    }

    // Switching back must bring the Polish texts again on the same widgets, so a card may not lose
    // its source texts when it translates them.
    AppLanguage::choose("pl");
    drainEvents();
    EXPECT_EQ(two->rowLabel(2)->text(), "Ekran 1");
    EXPECT_EQ(two->rowValue(0)->text(), "Wykryte ekrany: 2");
}

}  // namespace
}  // namespace tarvona::testing
