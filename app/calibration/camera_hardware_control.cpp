/*
 * Reads one camera control from a host map and does the arithmetic its editor needs. parse is the
 * gate: it returns nothing unless the range, step and kind make sense, and the other methods rely
 * on that without checking again. Values live on a grid that starts at min and advances by step;
 * accepts tests a value against the grid, while quantize snaps a number to it. fraction and
 * fromFraction convert between values and slider positions, linearly or by logarithm, and display
 * writes a value with its unit.
 */
#include "app/calibration/camera_hardware_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/checked_convert.h"

namespace tarvona {
namespace {

// A finite number without fraction (5.0 counts) as a whole number.
std::optional<std::int64_t> whole(const ChannelValue* value) {
    if (!value) return std::nullopt;
    // Integers are taken directly, because a detour through double would lose exactness above
    // 2^53. For reals, 5.0 gives 5 and 5.5 gives nothing.
    if (auto i = value->asInt()) return i;
    if (!value->isReal()) return std::nullopt;
    const double x = *value->asNumber();
    if (!std::isfinite(x) || std::trunc(x) != x) return std::nullopt;
    return checkedTruncate<std::int64_t>(x);
}

std::optional<QString> text(const ChannelValue* value) {
    if (!value || !value->isText()) return std::nullopt;
    return QString::fromStdString(*value->asText());
}

}  // namespace

std::optional<CameraHardwareControl> CameraHardwareControl::parse(const ChannelValue& map) {
    if (!map.isMap()) return std::nullopt;
    const auto id = text(map.find("id"));
    const auto label = text(map.find("label"));
    const auto kind = text(map.find("kind"));
    // The id must not be empty, since it names the control in later requests; an empty label is
    // accepted.
    if (!id || id->isEmpty() || !label || !kind) return std::nullopt;
    if (*kind != "range" && *kind != "choice" && *kind != "toggle") return std::nullopt;
    const auto value = whole(map.find("value"));
    const auto min = whole(map.find("min"));
    const auto max = whole(map.find("max"));
    const auto step = whole(map.find("step"));
    if (!value || !min || !max || !step) return std::nullopt;
    // These checks keep the later arithmetic defined: a positive step for the division in quantize
    // and the remainder in accepts, and min below max so that fraction never divides by zero.
    if (*step <= 0 || *min >= *max || *value < *min || *value > *max) return std::nullopt;

    CameraHardwareControl control;
    control.id = *id;
    control.label = *label;
    control.kind = *kind;
    control.value = *value;
    control.min = *min;
    control.max = *max;
    control.step = *step;
    if (const ChannelValue* options = map.find("options"); options && options->isList()) {
        for (const auto& entry : *options->asList()) {
            const auto optionValue = whole(entry.find("value"));
            const auto optionLabel = text(entry.find("label"));
            if (!entry.isMap() || !optionValue || !optionLabel || *optionValue < *min || *optionValue > *max) continue;
            // A repeated option value keeps its first place in the order but takes the later
            // label, so each value is listed once.
            auto existing = std::find_if(control.options.begin(), control.options.end(),
                                         [&](const auto& o) { return o.first == *optionValue; });
            if (existing != control.options.end()) {
                existing->second = *optionLabel;
            } else {
                control.options.emplace_back(*optionValue, *optionLabel);
            }
        }
    }
    // As repeated values are merged above, this asks for two different options, and the current
    // value must be among them or an editor would have nothing to mark as selected.
    if (control.kind == "choice") {
        const bool listed = std::any_of(control.options.begin(), control.options.end(),
                                        [&](const auto& o) { return o.first == control.value; });
        if (control.options.size() < 2 || !listed) return std::nullopt;
    }
    const ChannelValue* writable = map.find("writable");
    control.writable = writable && writable->asBool() == true;
    const ChannelValue* geometry = map.find("geometry");
    control.geometry = geometry && geometry->asBool() == true;
    const auto scale = text(map.find("scale"));
    // A logarithm needs positive numbers, so a "log" control whose min is 0 or less falls back to
    // the linear scale.
    control.logScale = scale && *scale == "log" && control.min > 0;
    control.unit = text(map.find("unit")).value_or(QString());
    return control;
}

// The grid counts from min, not from 0: with min 10 and step 5, 15 passes and 12 does not. Where
// options exist, the value must also be one of them.
bool CameraHardwareControl::accepts(std::int64_t candidate) const {
    if (candidate < min || candidate > max || (candidate - min) % step != 0) return false;
    if (options.empty()) return true;
    return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == candidate; });
}

// The top grid value can lie below max: with min 0, max 10 and step 4, last is 2, so an x of 10
// gives 8. Options are not considered, so accepts can still refuse the result.
std::int64_t CameraHardwareControl::quantize(double x) const {
    const std::int64_t last = (max - min) / step;
    const std::int64_t i = clampRound<std::int64_t>((x - static_cast<double>(min)) / static_cast<double>(step));
    return min + step * std::clamp<std::int64_t>(i, 0, last);
}

// Values outside the range are clamped first, which also keeps the logarithm's argument positive.
// On a log scale from 1 to 100, the value 10 sits at 0.5.
double CameraHardwareControl::fraction(std::int64_t v) const {
    const double x = static_cast<double>(std::clamp(v, min, max));
    if (logScale) {
        return (std::log(x) - std::log(double(min))) / (std::log(double(max)) - std::log(double(min)));
    }
    return (x - double(min)) / (double(max) - double(min));
}

std::int64_t CameraHardwareControl::fromFraction(double position) const {
    // std::clamp would let NaN through, so it is turned into the left end first. On a log scale
    // from 1 to 100 with step 1, position 0.5 gives 10 again.
    const double p = std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
    if (logScale) {
        return quantize(std::exp(std::log(double(min)) + p * (std::log(double(max)) - std::log(double(min)))));
    }
    return quantize(double(min) + p * (double(max) - double(min)));
}

QString CameraHardwareControl::display(std::int64_t v) const {
    // Here 10000 units make one second: 333 is shown as "1/30 s" and 15000 as "1.50 s". Taking at
    // least 1 avoids a division by zero, so 0 is shown as "1/10000 s".
    if (unit == "exposure100us") {
        if (v < 10000) {
            const std::int64_t denominator = clampRound<std::int64_t>(10000.0 / double(std::max<std::int64_t>(v, 1)));
            return QString("1/%1 s").arg(denominator);
        }
        return QString::number(double(v) / 10000.0, 'f', 2) + " s";
    }
    if (unit == "exposureLog2") {
        // The value is an exponent of two in seconds: -5 gives 2^5 = 32 and "1/32 s", while 2
        // gives "4 s".
        const double power = std::pow(2.0, double(v >= 0 ? v : -v));
        const QString whole = QString::number(clampRound<std::int64_t>(power));
        return v >= 0 ? whole + " s" : "1/" + whole + " s";
    }
    return unit.isEmpty() ? QString::number(v) : QString::number(v) + " " + unit;
}

}  // namespace tarvona
