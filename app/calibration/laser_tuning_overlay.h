#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "app/ui/panel_layer.h"

namespace tarvona {

class LaserTuningPanel;

// Where the laser-tuning panel of a stage or a scene stands in the root's panel
// layer: 82 px below the top, 18 px from the right and bottom edges, 440 px
// wide, narrowing down to 280 px in a window too small for that.
PanelPlacement laserTuningPlacement();

// Opens a laser-tuning panel for sceneKey, labelled label, in the panel layer of
// the root that holds widget: above every screen, below the dialogs. onClose is
// the panel's own close action. nullptr, and nothing opened, outside a root.
LaserTuningPanel* openLaserTuningPanel(const QWidget* widget, const std::string& sceneKey, const std::string& label,
                                       std::function<void()> onClose);

// Hides panel at once and deletes it later, taking it out of its panel layer;
// nothing for nullptr. The panel's own close button may be what calls this.
void closeLaserTuningPanel(QWidget* panel);

}  // namespace tarvona
