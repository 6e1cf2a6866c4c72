// The qualification course's open routine in the training centre: a press on
// its card pushes the course screen over the centre with the centre's
// calibration-ready flag and the home's timer audio, timer settings store and clock.

#include "app/qualification/fbi_qualification_screen.h"
#include "app/scene/training_center_games.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"

namespace tarvona {
namespace {

const TrainingCenterGameRegistrar fbiQualificationCard({
    .identityKey = "fbi-qualification-card",
    .open =
        [](const TrainingCenterGameContext& context) {
            TarvonaSystemApp* root = TarvonaSystemApp::of(context.centre);
            if (!root) return;
            root->routes()->push(new FbiQualificationScreen(context));
        },
});

}  // namespace
}  // namespace tarvona
