/*
 * Lays the calibration panel out without margins and lets its width follow the window.
 */
#include "app/calibration/calibration_setup_card.h"

#include <QVBoxLayout>

#include "app/calibration/camera_calibration_panel.h"
#include "app/ui/window_width.h"

namespace tarvona {

namespace {

constexpr int widthMargin = 144;
constexpr int widestCard = 780;

}  // namespace

CalibrationSetupCard::CalibrationSetupCard(QWidget* parent)
    : QWidget(parent), _panel(new CameraCalibrationPanel(this)) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(_panel);
    // At a window width of 800 px the panel gets 656; at 1000 the cap gives 780, not 856.
    followWindowWidth(_panel, widthMargin, widestCard);
}

}  // namespace tarvona
