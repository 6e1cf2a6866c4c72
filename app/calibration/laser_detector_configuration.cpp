/*
 * Packs the chosen camera, its format and the detector settings into one argument map, with the
 * settings as whole numbers and the filter strength left unrounded.
 */
#include "app/calibration/laser_detector_configuration.h"

#include "engine/core/checked_convert.h"

namespace tarvona {

ChannelValue laserDetectorConfiguration(const CameraDeviceInfo& camera, const CameraFormatInfo* format,
                                        const LaserDetectionSettings& settings, double filterStrength, bool restart) {
    ChannelValue arguments = ChannelValue::map({});
    arguments.set("deviceId", camera.id);
    arguments.set("deviceName", camera.name);
    arguments.set("restart", restart);
    // A null format leaves the three keys out entirely instead of sending zeros, so the absence
    // itself tells the host that no format was picked.
    if (format) {
        arguments.set("width", format->width);
        arguments.set("height", format->height);
        arguments.set("fps", format->maxFps);
    }
    // The host gets std::int64_t values here: a threshold of 12.6 is sent as 13.
    const auto rounded = [](double value) { return clampRound<std::int64_t>(value); };
    arguments.set("redThreshold", rounded(settings.redThreshold));
    arguments.set("sensitivity", rounded(settings.sensitivity));
    arguments.set("brightRiseMinimum", rounded(settings.brightRiseMinimum));
    arguments.set("brightChromaRiseMinimum", rounded(settings.brightChromaRiseMinimum));
    arguments.set("minArea", rounded(settings.minArea));
    arguments.set("maxArea", rounded(settings.maxArea));
    arguments.set("debounceMs", rounded(settings.debounceMs));
    arguments.set("filterStrength", filterStrength);
    return arguments;
}

}  // namespace tarvona
