/*
 * Turns the text of a pair file into camera and screen points, all or nothing: the first bad entry
 * ends the decode with a reason, and pairs already read are dropped.
 */
#include "tools/calib_fit/pair_file.h"

#include "engine/core/json.h"

namespace tarvona {

namespace {

std::optional<NormalisedPoint> point(const Json& value) {
    // The size test comes before the indexing, so a shorter list is refused without being read
    // past its end.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
    return NormalisedPoint{value[0].get<double>(), value[1].get<double>()};
}

}  // namespace

std::optional<std::vector<CalibrationPair>> decodePairFile(std::string_view text, std::string& error) {
    const auto json = parseJson(text);
    if (!json || !json->is_array()) {
        error = "not a JSON list";
        return std::nullopt;
    }
    std::vector<CalibrationPair> pairs;
    // An empty list passes through here and gives an empty vector, which differs from the nothing
    // of a bad file.
    for (const Json& entry : *json) {
        if (!entry.is_object() || !entry.contains("camera") || !entry.contains("screen")) {
            error = "an entry lacks \"camera\" or \"screen\"";
            return std::nullopt;
        }
        const auto camera = point(entry["camera"]);
        const auto screen = point(entry["screen"]);
        if (!camera || !screen) {
            error = "a point is not a pair of numbers";
            return std::nullopt;
        }
        pairs.push_back({*camera, *screen});
    }
    return pairs;
}

}  // namespace tarvona
