#pragma once

namespace tarvona {

class CameraCalibration;
class SceneReferenceLayer;
class TarvonaSystemApp;

// Puts the scene reference capture into the root's calibration layer slot, so
// that it captures every screen and dialog: capture runs exactly while a screen
// mapping is in force and no calibration runs, and Ctrl + Shift + D starts the
// engine's diagnostics recording with frames.
SceneReferenceLayer* installSceneReference(TarvonaSystemApp& root, CameraCalibration& engine);

}  // namespace tarvona
