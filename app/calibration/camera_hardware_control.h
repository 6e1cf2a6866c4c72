#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/channel_value.h"

namespace tarvona {

// One USB picture control of the selected camera as the host describes it, with
// the grid and slider arithmetic of its editor.
struct CameraHardwareControl {
    QString id;
    QString label;
    QString kind;  // "range", "choice" or "toggle"
    QString unit;  // "exposure100us", "exposureLog2", a unit word, or empty
    std::int64_t value = 0;
    std::int64_t min = 0;
    std::int64_t max = 1;
    std::int64_t step = 1;
    bool writable = false;
    bool geometry = false;
    bool logScale = false;
    std::vector<std::pair<std::int64_t, QString>> options;  // in the host's order

    // A control from one entry of the host's "controls" list, or nothing when invalid.
    static std::optional<CameraHardwareControl> parse(const ChannelValue& map);

    bool accepts(std::int64_t candidate) const;
    // The grid value nearest to x, within the range.
    std::int64_t quantize(double x) const;
    // Slider position 0..1 of a value.
    double fraction(std::int64_t v) const;
    // The grid value at a slider position.
    std::int64_t fromFraction(double position) const;
    QString display(std::int64_t v) const;
};

}  // namespace tarvona
