#pragma once

#include <QString>
#include <vector>

#include "app/calibration/camera_device_info.h"
#include "app/main/panel_menu_card.h"

namespace tarvona {

// The lines of the displays card: the display status, how many displays were
// found, and the first three of them ("Główny" or "Ekran n", size @ scale), or
// the single-screen fallback when none was found.
std::vector<MenuCardRow> displayConfigRows(const std::vector<DisplayDeviceInfo>& displays, const QString& status);

// The settings card "Ekrany" with the displays the host found. Main thread only.
class DisplayConfigCard : public PanelMenuCard {
    Q_OBJECT
public:
    DisplayConfigCard(const std::vector<DisplayDeviceInfo>& displays, const QString& status,
                      QWidget* parent = nullptr);
};

}  // namespace tarvona
