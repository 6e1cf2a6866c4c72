#pragma once

#include "app/ui/chrome_button.h"

namespace tarvona {

// The tools of the trainer home that the stage's chrome opens.
enum class HomeTool {
    targetZoom,     // the target-scale dialog
    timerSettings,  // the timer and view dialog
    laserTuning,    // opens or closes the laser-tuning panel
    results,        // the stage's history of runs
    currentRun,     // the current run's times and splits
};

// A chrome button that runs one tool of the home screen containing it. Without
// a home above it the button is disabled. Main thread only.
class HomeToolButton : public ChromeButton {
    Q_OBJECT
public:
    HomeToolButton(HomeTool tool, Look look, PaintedIcon icon, QString polishLabel, QString polishToolTip,
                   QWidget* parent = nullptr);

    HomeTool tool() const { return _tool; }

protected:
    bool event(QEvent* event) override;

private:
    void followHome();
    void run();

    HomeTool _tool;
};

}  // namespace tarvona
