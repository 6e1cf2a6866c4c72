/*
 * Turns what a camera reports of one control into the application's numbers and judges wanted
 * values by the result. readCameraControl queries the range and the current value, translates them
 * by the control's kind and gives up at the first thing that does not fit. The state it returns
 * then serves two uses: accepts checks a value before a write, and toJson builds the reply map.
 * Nothing is kept here between calls, so a state is only as fresh as its reading.
 */
#include "host/camera_controls/core/camera_control_reading.h"

#include <algorithm>
#include <cmath>

#include "engine/core/checked_convert.h"

namespace tarvona::host {

namespace {

// The exposure modes the camera offers, in the order of their numbers.
std::vector<CameraControlOption> offeredExposureModes(CameraControlDevice& device, const CameraControlQuery& query,
                                                      std::uint32_t id) {
    std::vector<CameraControlOption> options;
    for (const ExposureModeOption& mode : exposureModeOptions) {
        // The range is tested first, so the camera is not asked about a menu item outside its own
        // limits.
        if (mode.menuItem < query.minimum || mode.menuItem > query.maximum) continue;
        if (device.offersMenuItem(id, mode.menuItem)) options.push_back(mode.option);
    }
    return options;
}

std::vector<CameraControlOption> offeredPowerLines(CameraControlDevice& device, const CameraControlQuery& query,
                                                   std::uint32_t id) {
    std::vector<CameraControlOption> options;
    for (const CameraControlOption& option : powerLineOptions) {
        if (option.value < query.minimum || option.value > query.maximum) continue;
        if (device.offersMenuItem(id, option.value)) options.push_back(option);
    }
    return options;
}

}  // namespace

std::optional<CameraControlState> readCameraControl(CameraControlDevice& device,
                                                    const CameraControlDefinition& definition) {
    const std::optional<CameraControlQuery> query = device.query(definition.v4l2Id);
    if (!query) return std::nullopt;
    const std::optional<std::int64_t> current = device.value(definition.v4l2Id);
    if (!current) return std::nullopt;

    CameraControlState state;
    // Only the pointer is kept: the definition must outlive the state, since toJson reads it
    // later.
    state.definition = &definition;
    state.value = *current;
    state.defaultValue = query->defaultValue;
    state.writable = !query->readOnly && !query->inactive;
    switch (definition.kind) {
        case CameraControlKind::exposureMode: {
            state.options = offeredExposureModes(device, *query, definition.v4l2Id);
            if (state.options.size() < 2) return std::nullopt;
            const auto mode = exposureModeOfMenuItem(*current);
            if (!mode) return std::nullopt;
            state.value = *mode;
            // A default menu item with no listed mode is replaced by the current mode, so the
            // reply still has a usable default.
            state.defaultValue = exposureModeOfMenuItem(query->defaultValue).value_or(*mode);
            // The span covers modes 1 to 8 and the options narrow it: 3 passes range and step in
            // accepts but matches no option.
            state.minimum = 1;
            state.maximum = 8;
            state.step = 1;
            break;
        }
        case CameraControlKind::toggle:
            if (*current != 0 && *current != 1) return std::nullopt;
            state.minimum = 0;
            state.maximum = 1;
            state.step = 1;
            break;
        case CameraControlKind::range:
        case CameraControlKind::powerLine:
            if (query->maximum <= query->minimum) return std::nullopt;
            state.minimum = query->minimum;
            state.maximum = query->maximum;
            // A reported step of 0 or less becomes 1, because accepts refuses every value on such
            // a step.
            state.step = query->step > 0 ? query->step : 1;
            if (definition.kind == CameraControlKind::powerLine) {
                state.options = offeredPowerLines(device, *query, definition.v4l2Id);
                if (state.options.size() < 2) return std::nullopt;
            }
            break;
    }
    if (state.value < state.minimum || state.value > state.maximum) return std::nullopt;
    return state;
}

bool CameraControlState::accepts(double wanted) const {
    // The negated test also refuses NaN, for which both comparisons are false.
    if (!(wanted >= static_cast<double>(minimum) && wanted <= static_cast<double>(maximum))) return false;
    const std::optional<std::int64_t> whole = checkedTruncate<std::int64_t>(wanted);
    // Large limits may round when cast to double, so the whole number is compared again with the
    // exact ones.
    if (!whole || static_cast<double>(*whole) != wanted || *whole < minimum || *whole > maximum) return false;
    // The distance from the minimum fits 64 unsigned bits even when the range spans more than int64.
    const std::uint64_t offset = static_cast<std::uint64_t>(*whole) - static_cast<std::uint64_t>(minimum);
    // With minimum -10 and step 5, a wanted 5 has offset 15 and passes, while 7 has offset 17,
    // remainder 2, and is refused.
    if (step <= 0 || offset % static_cast<std::uint64_t>(step) != 0) return false;
    return options.empty() || std::any_of(options.begin(), options.end(),
                                          [&](const CameraControlOption& option) { return option.value == *whole; });
}

Json CameraControlState::toJson() const {
    Json optionList = Json::array();
    for (const CameraControlOption& option : options) {
        optionList.push_back({{"value", option.value}, {"label", std::string(option.label)}});
    }
    const char* kind = definition->kind == CameraControlKind::toggle ? "toggle" : "range";
    // A logarithmic scale has no place for 0 or negative values, so such a range stays linear.
    const bool logScale = definition->id == "exposure" && minimum > 0;
    return {
        {"id", std::string(definition->id)},
        {"label", std::string(definition->label)},
        {"kind", options.empty() ? kind : "choice"},
        {"value", value},
        {"min", minimum},
        {"max", maximum},
        {"step", step},
        {"default", defaultValue},
        {"writable", writable},
        {"unit", std::string(definition->unit)},
        {"geometry", definition->geometry},
        {"options", optionList},
        {"scale", logScale ? "log" : "linear"},
    };
}

}  // namespace tarvona::host
