/*
 * Builds a column with a close button on top and one button per section beneath it. Clicks go
 * straight to the two callbacks given at construction; the menu keeps no record of which section
 * is open. Buttons are stored by section number, which button() uses to find them again.
 */
#include "app/main/projection_side_menu.h"

#include <QVBoxLayout>

#include "app/main/panel_buttons.h"
#include "app/ui/app_theme.h"
#include "app/ui/chrome_button.h"

namespace tarvona {

namespace {

constexpr QRgb gold = 0xFFD4A23E;
constexpr int headerPixels = 18;
constexpr int headerGap = 16;
constexpr int buttonGap = 10;

}  // namespace

ProjectionSideMenu::ProjectionSideMenu(std::function<void(PanelSectionId)> onOpenSection,
                                       std::function<void()> onClosePanel, QWidget* parent)
    : FrostedPanel(menuWidth, nullptr, parent),
      _close(new ChromeButton(ChromeButton::Look::text, PaintedIcon::tune, QStringLiteral("PANEL"))) {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _close->setColour(QColor::fromRgba(gold));
    _close->setFont(app_theme::pixelFont(_close->font(), headerPixels, QFont::Black));
    // The callback is copied into the connection for the menu's lifetime. ProjectionPanelOverlay
    // passes one that reads its latest input, so the menu outlives many inputs.
    connect(_close, &QAbstractButton::clicked, this, [onClosePanel] {
        if (onClosePanel) onClosePanel();
    });
    column->addWidget(_close, 0, Qt::AlignLeft);
    column->addSpacing(headerGap);
    for (int index = 0; index < int(_buttons.size()); ++index) {
        // The index doubles as the section's value, so the six sections must be numbered 0 to 5
        // without gaps, in menu order. button() makes the reverse cast.
        const auto section = static_cast<PanelSectionId>(index);
        auto* button = new PanelMenuButton(section);
        connect(button, &QAbstractButton::clicked, this, [onOpenSection, section] {
            if (onOpenSection) onOpenSection(section);
        });
        column->addWidget(button);
        column->addSpacing(buttonGap);
        _buttons[index] = button;
    }
    // The overlay sizes the menu to the stage's height; the stretch takes the surplus so that the
    // buttons stay together at the top.
    column->addStretch(1);
    setChild(content);
}

}  // namespace tarvona
