#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "app/animated_drills/core/drill_settings.h"

namespace tarvona {

class DrillModel;
class DrillStore;
class ReactiveSceneDefinition;

// The Polish first line of the drill panel: the start prompt while the model
// waits for the signal, its stage line while the run goes on, and the hits out
// of the targets of all rounds once it is over.
std::string drillPanelText(const DrillModel& model);
// The hint under the status line by the round's phase.
std::string drillHint(const DrillModel& model);

// A drill's scene: the kind's backdrop image under the drill's painters, its
// texts and help, the settings dialog that saves into store, and the drill panel
// with the command's failure and its retry. The definition's createModel hands
// model over once: the shell's controller owns it (and so the model's command
// player) from then on. store must outlive every shell of the definition. Its
// sessions are stored under the kind's storage key.
std::shared_ptr<const ReactiveSceneDefinition> drillScene(DrillKind kind, QImage image,
                                                          std::unique_ptr<DrillModel> model, DrillStore& store);

}  // namespace tarvona
