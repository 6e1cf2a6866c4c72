#include "app/calibration/display_config_card.h"

#include <algorithm>

#include "app/main/app_theme.h"

namespace tarvona {

namespace {

constexpr int cardWidth = 520;
constexpr std::size_t listedDisplays = 3;

}  // namespace

std::vector<MenuCardRow> displayConfigRows(const std::vector<DisplayDeviceInfo>& displays, const QString& status) {
    std::vector<MenuCardRow> rows{{QStringLiteral("Status"), status},
                                  {QStringLiteral("Wykryte"), QString::number(displays.size())}};
    if (displays.empty()) rows.push_back({QStringLiteral("Tryb"), QStringLiteral("fallback jednego ekranu")});
    for (std::size_t i = 0; i < std::min(displays.size(), listedDisplays); ++i) {
        const DisplayDeviceInfo& display = displays[i];
        rows.push_back({display.primary ? QStringLiteral("Główny") : QStringLiteral("Ekran %1").arg(display.index + 1),
                        QStringLiteral("%1x%2 @ %3x")
                            .arg(display.width)
                            .arg(display.height)
                            .arg(QString::number(display.scale, 'f', 1))});
    }
    return rows;
}

DisplayConfigCard::DisplayConfigCard(const std::vector<DisplayDeviceInfo>& displays, const QString& status,
                                     QWidget* parent)
    : PanelMenuCard(cardWidth, QStringLiteral("Ekrany"), QColor::fromRgba(app_theme::seed),
                    displayConfigRows(displays, status), parent) {}

}  // namespace tarvona
