// The clay range's open routine in the training centre: a press on its card
// pushes the range's page over the centre with the home's timer audio, timer
// settings store, clock and calibration-ready flag.

#include "app/clay_range/clay_range_screen.h"
#include "app/scene/training_center_games.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"

namespace tarvona {
namespace {

const TrainingCenterGameRegistrar clayRangeCard({
    .identityKey = "clay-range-card",
    .open =
        [](const TrainingCenterGameContext& context) {
            TarvonaSystemApp* root = TarvonaSystemApp::of(context.centre);
            if (!root) return;
            root->routes()->push(new ClayRangeScreen(context));
        },
});

}  // namespace
}  // namespace tarvona
