// The challenges' open routines in the training centre: a press on the card
// "challenge-<kind>-card" pushes that challenge's page over the centre with the
// home's timer audio, timer settings store, clock and calibration-ready flag.

#include "app/challenges/challenge_screen.h"
#include "app/scene/training_center_games.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"

namespace tarvona {
namespace {

TrainingCenterGame challengeCard(ChallengeKind kind) {
    return {
        .identityKey = "challenge-" + std::string(challengeKindNames[std::size_t(kind)]) + "-card",
        .open =
            [kind](const TrainingCenterGameContext& context) {
                TarvonaSystemApp* root = TarvonaSystemApp::of(context.centre);
                if (!root) return;
                root->routes()->push(new ChallengeScreen(kind, context));
            },
    };
}

const TrainingCenterGameRegistrar fieldCard(challengeCard(ChallengeKind::field));
const TrainingCenterGameRegistrar cascadeCard(challengeCard(ChallengeKind::cascade));
const TrainingCenterGameRegistrar memoryCard(challengeCard(ChallengeKind::memory));

}  // namespace
}  // namespace tarvona
