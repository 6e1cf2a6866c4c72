/*
 * Runs one action on the trainer home that contains the button. A click goes through run(), which
 * looks the home up again and calls the member matching the tool fixed at construction. The
 * enabled state comes from the same lookup, so followHome() has to be repeated when the button's
 * surroundings may have changed.
 */
#include "app/main/home_tool_button.h"

#include <QEvent>

#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"

namespace tarvona {

HomeToolButton::HomeToolButton(HomeTool tool, Look look, PaintedIcon icon, QString polishLabel, QString polishToolTip,
                               QWidget* parent)
    : ChromeButton(look, icon, std::move(polishLabel), parent), _tool(tool) {
    // An empty tool tip skips the call, leaving whatever the base class has set up.
    if (!polishToolTip.isEmpty()) setPolishToolTip(polishToolTip);
    connect(this, &QAbstractButton::clicked, this, &HomeToolButton::run);
    // Virtual calls made while the base constructor runs do not reach this class's event(), so the
    // first state is set here.
    followHome();
}

bool HomeToolButton::event(QEvent* event) {
    // Qt sends ParentChange to the reparented widget itself, not to its descendants. If an
    // ancestor is moved instead, the button catches up at its next Show.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) followHome();
    return ChromeButton::event(event);
}

void HomeToolButton::followHome() { setEnabled(TrainerHomeScreen::homeOf(this) != nullptr); }

void HomeToolButton::run() {
    TrainerHome* home = TrainerHomeScreen::homeOf(this);
    // The lookup can come out differently from the one that last enabled the button, so the
    // pointer is checked before use.
    if (!home) return;
    switch (_tool) {
        case HomeTool::targetZoom:
            home->_openTargetZoom();
            break;
        case HomeTool::timerSettings:
            home->_openTimerSettings();
            break;
        case HomeTool::laserTuning:
            home->_toggleLaserTuning();
            break;
        case HomeTool::results:
            home->_openResults();
            break;
        case HomeTool::currentRun:
            home->_openCurrentRunResults();
            break;
    }
}

}  // namespace tarvona
