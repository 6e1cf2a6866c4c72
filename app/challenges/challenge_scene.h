#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "app/challenges/core/challenge_settings.h"

namespace tarvona {

class ChallengeModel;
class ChallengeStore;
class ReactiveSceneDefinition;

// The Polish line of the challenge panel: the start prompt while the model
// waits for the signal, its stage line while the run goes on, and the hits out
// of the kind's targets once it is over.
std::string challengePanelText(const ChallengeModel& model);
// The hint under the status line: wait during a station's travel, watch during
// the memory's light show, else shoot.
std::string challengeHint(const ChallengeModel& model);

// A challenge's scene: the kind's backdrop image under the challenge's painters,
// its texts and help, the settings dialog that saves into store, and the
// challenge panel, which lets presses through to the targets under it. The
// definition's createModel hands model over once: the shell's controller owns it
// from then on. store must outlive every shell of the definition. Its sessions
// are stored under the kind's storage key.
std::shared_ptr<const ReactiveSceneDefinition> challengeScene(ChallengeKind kind, QImage image,
                                                              std::unique_ptr<ChallengeModel> model,
                                                              ChallengeStore& store);

}  // namespace tarvona
