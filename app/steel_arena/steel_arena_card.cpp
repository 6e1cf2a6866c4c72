// The steel arena's open routine in the training centre: a press on its card
// pushes the arena's screen over the centre with the home's timer audio, timer
// settings store, clock and calibration-ready flag.

#include "app/scene/training_center_games.h"
#include "app/steel_arena/steel_arena_screen.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"

namespace tarvona {
namespace {

const TrainingCenterGameRegistrar steelArenaCard({
    .identityKey = "steel-arena-card",
    .open =
        [](const TrainingCenterGameContext& context) {
            TarvonaSystemApp* root = TarvonaSystemApp::of(context.centre);
            if (!root) return;
            root->routes()->push(new SteelArenaScreen(context));
        },
});

}  // namespace
}  // namespace tarvona
