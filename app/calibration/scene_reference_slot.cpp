/*
 * Creates the layer over the root and lets the engine's state switch its capture.
 */
#include "app/calibration/scene_reference_slot.h"

#include "app/calibration/camera_calibration.h"
#include "app/calibration/scene_reference_layer.h"
#include "app/main/tarvona_system_app.h"

namespace tarvona {

SceneReferenceLayer* installSceneReference(TarvonaSystemApp& root, CameraCalibration& engine) {
    auto* layer = new SceneReferenceLayer(&root);
    // The handler keeps a reference, so engine must outlive the layer.
    layer->setOnRecordDiagnostics([&engine] { engine.recordCameraDiagnostics(); });
    const auto follow = [layer, &engine] { layer->setCaptureEnabled(engine.mapping() && !engine.calibrating()); };
    QObject::connect(&engine, &CameraCalibration::changed, layer, follow);
    // The signal reports later changes alone, so the present state is applied once by hand.
    follow();
    root.setCalibrationLayer(layer);
    return layer;
}

}  // namespace tarvona
