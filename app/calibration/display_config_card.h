#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/calibration/camera_device_info.h"
#include "app/ui/panel_menu_card.h"

namespace tarvona {

// Which language the card's own composed labels are written in.
enum class DisplayLabelLanguage { polish, english };

// The lines of the displays card: the display status, how many displays were
// found, and each of them ("Główny" or "Ekran n", size @ scale), or
// the single-screen fallback when none was found. The numbered label is
// composed in the given language ("Display n" in English); everything else is
// Polish.
std::vector<MenuCardRow> displayConfigRows(const std::vector<DisplayDeviceInfo>& displays, const QString& status,
                                           DisplayLabelLanguage language = DisplayLabelLanguage::polish);

// The settings card "Ekrany" with the displays the host found. The labels
// follow the language; the status and the fallback are shown as the camera
// and display status lines are (English under English), the sizes as they
// stand. Main thread only.
class DisplayConfigCard : public PanelMenuCard {
    Q_OBJECT
public:
    DisplayConfigCard(std::vector<DisplayDeviceInfo> displays, QString status, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showRows();

    std::vector<DisplayDeviceInfo> _displays;
    QString _status;
    std::optional<bool> _shownInEnglish;  // the language the rows were last built in
};

}  // namespace tarvona
