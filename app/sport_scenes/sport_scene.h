#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "app/sport_scenes/core/sport_kind.h"

namespace tarvona {

class ArenaModel;
class ClaySettingsStore;
class ReactiveSceneDefinition;
class SportSettingsStore;

// The one-line counter panel's text of a sport scene, in Polish whatever the
// language: launched, hit and escaped clays for sporting clays (model a
// SportingModel); the shooter's and the rival's plates and the duel's state; the
// mechanical range's current order, 1-based; hits of the goal for the star and
// the pendulums (model a SportModel of the kind).
QString sportCounterText(SportKind kind, const ArenaModel& model);

// The scene of a sport kind: its texts and help, the photo image as backdrop,
// the targets painter of model, the counter panel and the settings dialog (the
// clay settings into clayStore for sporting clays, whose model is a
// SportingModel; else the kind's settings into store, the model a SportModel).
// The definition's createModel hands model over once: the shell's controller
// owns it from then on. Both stores must outlive every shell of the definition.
// Its sessions are stored under SportInfo::storageKey.
std::shared_ptr<const ReactiveSceneDefinition> sportScene(SportKind kind, QImage image, ClaySettingsStore& clayStore,
                                                          std::unique_ptr<ArenaModel> model, SportSettingsStore& store);

}  // namespace tarvona
