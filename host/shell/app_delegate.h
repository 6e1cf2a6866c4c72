#pragma once

#include <cstdint>
#include <memory>

#include "host/shell/display_sleep_inhibitor.h"

namespace tarvona::host {

// The program's start and end: it keeps the display awake from launch until
// termination, whether or not a training runs. Main thread only.
class AppDelegate {
public:
    explicit AppDelegate(std::unique_ptr<DisplaySleepInhibitor> inhibitor = std::make_unique<ScreenSaverInhibitor>());

    // Launching has finished (the main window exists).
    void applicationDidFinishLaunching();
    // The program ends: the display-sleep inhibition is released.
    void applicationWillTerminate();
    // Takes the display-sleep inhibition unless one is held. A failure leaves
    // displaySleepAssertionID at 0 and is neither shown nor logged.
    void preventDisplaySleep();

    std::uint32_t displaySleepAssertionID() const { return _displaySleepAssertionID; }

private:
    std::unique_ptr<DisplaySleepInhibitor> _inhibitor;
    std::uint32_t _displaySleepAssertionID = 0;
};

}  // namespace tarvona::host
