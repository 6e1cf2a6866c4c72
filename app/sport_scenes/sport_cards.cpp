// The sport scenes' open routines in the training centre: a press on the card
// of a kind ("sport-texas-card" …) pushes that kind's page over the centre with
// the home's timer audio, timer settings store, clock and calibration-ready flag.

#include <array>
#include <memory>
#include <string>

#include "app/scene/training_center_games.h"
#include "app/sport_scenes/sport_scene_screen.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"

namespace tarvona {
namespace {

std::unique_ptr<TrainingCenterGameRegistrar> sportCard(SportKind kind) {
    return std::make_unique<TrainingCenterGameRegistrar>(TrainingCenterGame{
        .identityKey = "sport-" + std::string(sportKindNames.at(static_cast<std::size_t>(kind))) + "-card",
        .open =
            [kind](const TrainingCenterGameContext& context) {
                TarvonaSystemApp* root = TarvonaSystemApp::of(context.centre);
                if (!root) return;
                root->routes()->push(new SportSceneScreen(kind, context));
            },
    });
}

const std::array<std::unique_ptr<TrainingCenterGameRegistrar>, 5> sportCards{
    sportCard(SportKind::texas), sportCard(SportKind::pendulum), sportCard(SportKind::sporting),
    sportCard(SportKind::mechanical), sportCard(SportKind::duel)};

}  // namespace
}  // namespace tarvona
