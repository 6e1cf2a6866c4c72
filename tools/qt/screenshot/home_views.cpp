// Dialogs of the trainer home, opened over the home as the shooter finds it.
#include "app/main/dialog_overlay.h"
#include "app/main/tarvona_system_app.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

TrainerHome& homeOf(ScreenshotContext& context) {
    auto* screen = context.root.findChild<TrainerHomeScreen*>();
    if (!screen) throw ScreenshotFailure("the trainer home was not found");
    return screen->home();
}

const ScreenshotRegistrar shooterName(ScreenshotKind::dialog, "shooter-name",
                                      "the name dialog of a new shooter profile, over the home",
                                      [](ScreenshotContext& context) {
                                          TrainerHome& home = homeOf(context);
                                          home._addShooterProfile();
                                          if (!context.root.dialogs() || context.root.dialogs()->count() == 0) {
                                              throw ScreenshotFailure("the name dialog did not open");
                                          }
                                      });

}  // namespace
}  // namespace tarvona
