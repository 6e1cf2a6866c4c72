/*
 * Holds one display-sleep inhibition at a time: the stored cookie is both the handle to give back
 * and the mark that one is held, with 0 meaning none.
 */
#include "host/shell/app_delegate.h"

namespace tarvona::host {

AppDelegate::AppDelegate(std::unique_ptr<DisplaySleepInhibitor> inhibitor) : _inhibitor(std::move(inhibitor)) {}

void AppDelegate::applicationDidFinishLaunching() { preventDisplaySleep(); }

void AppDelegate::applicationWillTerminate() {
    if (_displaySleepAssertionID == 0) return;
    _inhibitor->release(_displaySleepAssertionID);
    // Back to 0, so a second call does not release the same cookie again.
    _displaySleepAssertionID = 0;
}

void AppDelegate::preventDisplaySleep() {
    if (_displaySleepAssertionID != 0) return;
    _displaySleepAssertionID = _inhibitor->inhibit(QStringLiteral("TarvonaSystem active training session"));
}

}  // namespace tarvona::host
