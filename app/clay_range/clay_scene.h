#pragma once

#include <QImage>
#include <QString>
#include <memory>

namespace tarvona {

class ClayModel;
class ClaySettingsStore;
class ReactiveSceneDefinition;

// The counter panel's text for the model: launched and hit clays over the
// escaped ones, in English when english, else in Polish.
QString clayCounterText(const ClayModel& model, bool english);

// The clay range's scene: the meadow backdrop, the machine and the clays of
// model, its texts and help, the settings dialog that saves into store, and the
// counter panel. The definition's createModel hands model over once: the
// shell's controller owns it from then on. store must outlive every shell of
// the definition. Its sessions are stored under "clay_range_sessions".
std::shared_ptr<const ReactiveSceneDefinition> clayScene(QImage image, std::unique_ptr<ClayModel> model,
                                                         ClaySettingsStore& store);

}  // namespace tarvona
