#pragma once

#include <array>
#include <functional>

#include "app/main/panel_section_id.h"
#include "app/ui/frosted_panel.h"

namespace tarvona {

class ChromeButton;
class PanelMenuButton;

// The panel's side menu, 245 px wide: the gold "PANEL" button that closes the
// panel, then one button per section in menu order. Main thread only.
class ProjectionSideMenu : public FrostedPanel {
    Q_OBJECT
public:
    static constexpr int menuWidth = 245;

    ProjectionSideMenu(std::function<void(PanelSectionId)> onOpenSection, std::function<void()> onClosePanel,
                       QWidget* parent = nullptr);

    ChromeButton* closeButton() const { return _close; }
    PanelMenuButton* button(PanelSectionId section) const { return _buttons[static_cast<int>(section)]; }

private:
    ChromeButton* _close;
    std::array<PanelMenuButton*, 6> _buttons;
};

}  // namespace tarvona
