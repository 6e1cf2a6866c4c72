/*
 * Places the laser tuning panel in the root's panel layer and takes it away again. Opening finds
 * the root from a widget inside it; closing finds the layer from the panel's parent, so the caller
 * need keep nothing but the panel.
 */
#include "app/calibration/laser_tuning_overlay.h"

#include "app/calibration/laser_tuning_panel.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/tarvona_system_app.h"

namespace tarvona {

namespace {

constexpr int panelTop = 82;
constexpr int panelMargin = 18;
constexpr int panelWidth = 440;
constexpr int narrowestPanelWidth = 280;

}  // namespace

PanelPlacement laserTuningPlacement() {
    return besideRightEdge(panelTop, panelMargin, panelMargin, panelWidth, narrowestPanelWidth);
}

LaserTuningPanel* openLaserTuningPanel(const QWidget* widget, const std::string& sceneKey, const std::string& label,
                                       std::function<void()> onClose) {
    TarvonaSystemApp* root = TarvonaSystemApp::of(widget);
    // The root is looked up before the panel is made, so a failed opening leaves no panel without
    // an owner.
    if (!root) return nullptr;
    auto* panel = new LaserTuningPanel(QString::fromStdString(sceneKey), QString::fromStdString(label),
                                       std::move(onClose));
    root->panels()->add(panel, laserTuningPlacement());
    return panel;
}

void closeLaserTuningPanel(QWidget* panel) {
    if (!panel) return;
    if (auto* layer = qobject_cast<PanelLayer*>(panel->parentWidget()); layer && layer->contains(panel)) {
        layer->remove(panel);  // hides it now and deletes it later
        return;
    }
    // A panel that is in no layer has nobody to remove it, so it is hidden and deleted here.
    // Deletion waits for the event loop, because a signal handler of the panel may still be
    // running.
    panel->hide();
    panel->deleteLater();
}

}  // namespace tarvona
