// The drills' open routines in the training centre: a press on the card
// "drill-<kind>-card" pushes that drill's page over the centre with the home's
// timer audio, timer settings store, clock and calibration-ready flag.

#include "app/animated_drills/drill_screen.h"
#include "app/scene/training_center_games.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"

namespace tarvona {
namespace {

TrainingCenterGame drillCard(DrillKind kind) {
    return {
        .identityKey = "drill-" + std::string(drillKindNames[std::size_t(kind)]) + "-card",
        .open =
            [kind](const TrainingCenterGameContext& context) {
                TarvonaSystemApp* root = TarvonaSystemApp::of(context.centre);
                if (!root) return;
                root->routes()->push(new DrillScreen(kind, context));
            },
    };
}

const TrainingCenterGameRegistrar biathlonCard(drillCard(DrillKind::biathlon));
const TrainingCenterGameRegistrar tunnelCard(drillCard(DrillKind::tunnel));
const TrainingCenterGameRegistrar commandCard(drillCard(DrillKind::command));

}  // namespace
}  // namespace tarvona
