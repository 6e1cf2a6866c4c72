/*
 * Holds the fixed tables that tie the program's camera control names and option values to V4L2
 * control numbers and menu items, with Polish labels for display. Lookups scan these short tables
 * from the start and report an unknown key as nullptr or none. Exposure modes need translating in
 * both directions, while power line options use the V4L2 values directly.
 */
#include "host/camera_controls/core/camera_control_definitions.h"

#include <linux/videodev2.h>

namespace tarvona::host {

using Kind = CameraControlKind;

// The array size must follow the number of rows: too many rows do not compile, and too few leave
// empty definitions at the end. V4L2 counts absolute exposure in steps of 100 µs, so a value of
// 157 means 15.7 ms.
const std::array<CameraControlDefinition, 15> cameraControlDefinitions{{
    {"exposureMode", "Ekspozycja", V4L2_CID_EXPOSURE_AUTO, Kind::exposureMode, "", false},
    {"exposure", "Czas ekspozycji", V4L2_CID_EXPOSURE_ABSOLUTE, Kind::range, "exposure100us", false},
    {"gain", "Wzmocnienie", V4L2_CID_GAIN, Kind::range, "", false},
    {"brightness", "Jasność kamery", V4L2_CID_BRIGHTNESS, Kind::range, "", false},
    {"contrast", "Kontrast", V4L2_CID_CONTRAST, Kind::range, "", false},
    {"gamma", "Gamma", V4L2_CID_GAMMA, Kind::range, "", false},
    {"saturation", "Nasycenie kolorów", V4L2_CID_SATURATION, Kind::range, "", false},
    {"sharpness", "Ostrość obrazu", V4L2_CID_SHARPNESS, Kind::range, "", false},
    {"whiteBalanceAuto", "Automatyczny balans bieli", V4L2_CID_AUTO_WHITE_BALANCE, Kind::toggle, "", false},
    {"whiteBalance", "Balans bieli", V4L2_CID_WHITE_BALANCE_TEMPERATURE, Kind::range, "K", false},
    {"backlight", "Kompensacja tła", V4L2_CID_BACKLIGHT_COMPENSATION, Kind::range, "", false},
    {"powerLine", "Oświetlenie sieciowe", V4L2_CID_POWER_LINE_FREQUENCY, Kind::powerLine, "", false},
    {"focusAuto", "Automatyczne ustawianie ostrości", V4L2_CID_FOCUS_AUTO, Kind::toggle, "", false},
    {"focus", "Ostrość obiektywu", V4L2_CID_FOCUS_ABSOLUTE, Kind::range, "", false},
    {"zoom", "Zbliżenie", V4L2_CID_ZOOM_ABSOLUTE, Kind::range, "", true},
}};

// The pointer leads into the static table, so it stays valid and must not be freed.
const CameraControlDefinition* findCameraControl(std::string_view id) {
    for (const CameraControlDefinition& definition : cameraControlDefinitions) {
        if (definition.id == id) return &definition;
    }
    return nullptr;
}

// The option values 1, 2, 4 and 8 are not the driver's menu items, which run from 0 to 3: mode 8
// is item 3 and mode 2 is item 0. Passing one for the other would select a different mode.
const std::array<ExposureModeOption, 4> exposureModeOptions{{
    {{1, "Ręczna"}, V4L2_EXPOSURE_MANUAL},
    {{2, "Automatyczna"}, V4L2_EXPOSURE_AUTO},
    {{4, "Priorytet migawki"}, V4L2_EXPOSURE_SHUTTER_PRIORITY},
    {{8, "Priorytet przysłony"}, V4L2_EXPOSURE_APERTURE_PRIORITY},
}};

// Item 0 gives mode 2; an item outside the table, such as 4, gives none.
std::optional<std::int64_t> exposureModeOfMenuItem(std::int64_t menuItem) {
    for (const ExposureModeOption& mode : exposureModeOptions) {
        if (mode.menuItem == menuItem) return mode.option.value;
    }
    return std::nullopt;
}

// The inverse lookup: mode 4 gives item 2, and a mode such as 3 gives none.
std::optional<std::int64_t> menuItemOfExposureMode(std::int64_t mode) {
    for (const ExposureModeOption& option : exposureModeOptions) {
        if (option.option.value == mode) return option.menuItem;
    }
    return std::nullopt;
}

// These values are the menu items themselves, so they can go to the driver unchanged.
const std::array<CameraControlOption, 4> powerLineOptions{{
    {V4L2_CID_POWER_LINE_FREQUENCY_DISABLED, "Wyłączone"},
    {V4L2_CID_POWER_LINE_FREQUENCY_50HZ, "50 Hz"},
    {V4L2_CID_POWER_LINE_FREQUENCY_60HZ, "60 Hz"},
    {V4L2_CID_POWER_LINE_FREQUENCY_AUTO, "Automatycznie"},
}};

}  // namespace tarvona::host
