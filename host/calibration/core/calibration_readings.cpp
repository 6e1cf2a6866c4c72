/*
 * Collects marker positions over time and yields one median centre per marker once all are steady.
 * add drops old readings, restarts if a marker has jumped, stores the new positions and then asks
 * missing whether any marker still lacks enough recent ones.
 */
#include "host/calibration/core/calibration_readings.h"

#include <algorithm>
#include <cmath>

namespace tarvona::host {

namespace {

// Needs at least one value. Five values use index 2 twice; four average indexes 1 and 2.
double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return (values[(n - 1) / 2] + values[n / 2]) * 0.5;
}

}  // namespace

std::optional<std::vector<NormalisedPoint>> CalibrationReadings::add(const std::map<int, NormalisedPoint>& detections,
                                                                 int count, double now) {
    for (auto& [id, readings] : _samples) {
        std::erase_if(readings, [now](const Reading& r) { return now - r.time > keepSeconds; });
    }
    for (const auto& [id, point] : detections) {
        const auto found = _samples.find(id);
        // Expiry above can leave an empty list under a known id, and front needs an element.
        if (found == _samples.end() || found->second.empty()) continue;
        const NormalisedPoint& oldest = found->second.front().point;
        // Comparing with the oldest kept reading also catches slow drift. One jump discards every
        // marker's readings, and collection restarts from this frame.
        if (std::hypot(point.x - oldest.x, point.y - oldest.y) > jumpDistance) {
            _samples.clear();
            break;
        }
    }
    for (const auto& [id, point] : detections) {
        if (id < 0 || id >= count) continue;
        auto& readings = _samples[id];
        readings.push_back({point, now});
        if (readings.size() > maxReadings) readings.erase(readings.begin());
    }
    if (!missing(count, now).empty()) return std::nullopt;

    std::vector<NormalisedPoint> centres;
    centres.reserve(static_cast<std::size_t>(count));
    for (int id = 0; id < count; ++id) {
        std::vector<double> xs, ys;
        for (const Reading& r : _samples.at(id)) {
            xs.push_back(r.point.x);
            ys.push_back(r.point.y);
        }
        centres.push_back({medianOf(std::move(xs)), medianOf(std::move(ys))});
    }
    return centres;
}

std::vector<int> CalibrationReadings::missing(int count, double now) const {
    std::vector<int> ids;
    for (int id = 0; id < count; ++id) {
        std::size_t recent = 0;
        std::optional<double> newest;
        if (const auto found = _samples.find(id); found != _samples.end()) {
            for (const Reading& r : found->second) {
                // Age is tested again because time may have passed since add last removed old
                // readings.
                if (now - r.time > keepSeconds) continue;
                ++recent;
                newest = newest ? std::max(*newest, r.time) : r.time;
            }
        }
        // The count is tested first: newest is empty when recent is 0, so steadyReadings must be
        // at least 1.
        if (recent < steadyReadings || now - *newest > freshSeconds) ids.push_back(id);
    }
    return ids;
}

}  // namespace tarvona::host
