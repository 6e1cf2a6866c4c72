// The host's copy of the screen mapping: it confines detection to the
// projection area and tells when the camera or the window changed since.
#include <vector>

#include "host/camera/camera_bridge.h"

namespace tarvona::host {

// All or nothing: a missing field or a wrong kind gives no mapping. Without one, _detectLaser does
// not run the detection.
std::optional<NativeScreenMapping> CameraBridge::_screenMappingOf(const ChannelValue* mapping) {
    if (!mapping || !mapping->isMap()) return std::nullopt;
    const ChannelValue* h = mapping->find("h");
    const ChannelValue* radial = mapping->find("radial");
    const ChannelValue* aspect = mapping->find("aspect");
    if (!h || !h->asList() || !radial || !radial->asNumber() || !aspect || !aspect->asNumber()) return std::nullopt;
    std::vector<double> coefficients;
    for (const ChannelValue& value : *h->asList()) {
        const auto number = value.asNumber();
        // One bad entry rejects the whole list. Skipping it would move the later coefficients into
        // the wrong places.
        if (!number) return std::nullopt;
        coefficients.push_back(*number);
    }
    return NativeScreenMapping::make(coefficients, *radial->asNumber(), *aspect->asNumber());
}

void CameraBridge::_setScreenMapping(const ChannelValue& arguments, Result result) {
    const ChannelValue* mapping = arguments.find("mapping");
    const bool hasMapping = mapping && mapping->isMap();
    // The window's placement is taken here, before the queue, so it belongs to the moment the
    // mapping was handed over.
    _mappedWindow = hasMapping ? _windowPlacement() : std::nullopt;

    std::optional<ChannelValue> camera;
    if (const ChannelValue* value = arguments.find("camera"); value && value->isMap()) camera = *value;
    _onDetectorQueue([this, map = _screenMappingOf(mapping), camera = std::move(camera), result] {
        // Tuning and exposure work rest on the old mapping, so both are ended, and their callers
        // answered, before it is replaced.
        _cancelStationTuning();
        _finishExposure(ChannelValue::map({{"ok", false}, {"status", "Przygotowanie kamery przerwane."}}));
        _screenMap = map;
        _mappingCamera = camera;
        _resetDetectorMemory();
        // The locks follow the mapping: set while there is one, released when it is cleared.
        _setCameraLocks(_screenMap.has_value());
        _restartDetectionDiagnostics();
        _reply(result, true);
    });
}

}  // namespace tarvona::host
