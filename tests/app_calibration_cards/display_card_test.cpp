#include <gtest/gtest.h>

#include "app/calibration/display_config_card.h"
#include "app/main/elided_label.h"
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

std::vector<std::pair<QString, QString>> pairs(const std::vector<MenuCardRow>& rows) {
    std::vector<std::pair<QString, QString>> shown;
    for (const MenuCardRow& row : rows) shown.emplace_back(row.label, row.value);
    return shown;
}

TEST(DisplayConfigRows, ListThePrimaryAndTheFirstThreeDisplaysAndCountAll) {
    const std::vector<DisplayDeviceInfo> four{display(0, 2560, 1440, 2, true), display(1, 1920, 1080, 1, false),
                                              display(2, 1280, 800, 1.5, false), display(3, 800, 600, 1, false)};
    const std::vector<std::pair<QString, QString>> expected{{"Status", "Wykryto 4 ekrany"},
                                                            {"Wykryte", "4"},
                                                            {"Główny", "2560x1440 @ 2.0x"},
                                                            {"Ekran 2", "1920x1080 @ 1.0x"},
                                                            {"Ekran 3", "1280x800 @ 1.5x"}};
    EXPECT_EQ(pairs(displayConfigRows(four, "Wykryto 4 ekrany")), expected);
}

TEST(DisplayConfigRows, WithoutDisplaysShowTheSingleScreenFallback) {
    const std::vector<std::pair<QString, QString>> expected{
        {"Status", ""}, {"Wykryte", "0"}, {"Tryb", "fallback jednego ekranu"}};
    EXPECT_EQ(pairs(displayConfigRows({}, "")), expected);
}

using DisplayCardTest = PanelFixture;

TEST_F(DisplayCardTest, ValuesStayAsTheyStandInEnglish) {
    auto* card = new DisplayConfigCard({}, "Brak ekranów", root.get());
    card->show();
    AppLanguage::choose("en");
    drainEvents();
    EXPECT_EQ(card->width(), 520);
    EXPECT_EQ(card->rowValue(0)->text(), "Brak ekranów");
    EXPECT_EQ(card->rowValue(2)->text(), "fallback jednego ekranu");
}

}  // namespace
}  // namespace tarvona::testing
