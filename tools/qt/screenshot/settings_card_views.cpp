// The settings cards of the calibration and the displays, as the settings
// section shows them one after another.

#include <QScrollArea>
#include <QVBoxLayout>

#include "app/calibration/auto_calibration_mode_card.h"
#include "app/calibration/calibration_setup_card.h"
#include "app/calibration/display_config_card.h"
#include "app/main/flow_layout.h"
#include "app/main/route_stack.h"
#include "app/main/tarvona_system_app.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

DisplayDeviceInfo display(int index, int width, int height, double scale) {
    DisplayDeviceInfo info;
    info.index = index;
    info.width = width;
    info.height = height;
    info.scale = scale;
    info.primary = index == 0;
    return info;
}

QWidget* settingsCards() {
    auto* page = new QScrollArea();
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    auto* cards = new QWidget();
    auto* flow = new FlowLayout(cards, 14, 14);
    flow->setContentsMargins(72, 72, 72, 32);
    flow->addWidget(new CalibrationSetupCard(cards));
    flow->addWidget(new AutoCalibrationModeCard(true, nullptr, cards));
    flow->addWidget(new DisplayConfigCard({display(0, 2560, 1440, 2), display(1, 1920, 1080, 1),
                                           display(2, 1280, 800, 1.5), display(3, 1024, 768, 1)},
                                          QStringLiteral("Wykryto ekrany: 4"), cards));
    page->setWidget(cards);
    return page;
}

const ScreenshotRegistrar settingsCardsView(ScreenshotKind::view, "settings-cards",
                                            "the calibration, reminder and displays cards, four displays listed",
                                            [](ScreenshotContext& context) {
                                                context.root.routes()->push(settingsCards());
                                            });

}  // namespace
}  // namespace tarvona
