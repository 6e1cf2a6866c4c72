/*
 * Reads, writes and queries the scoring rules of a picture target. Reading checks the rules' own
 * fields first and parses the zones last, so a fault in those fields is reported before one inside
 * a zone. Queries walk the zones in stored order, which makes the list order part of the scoring.
 */
#include "app/stage/core/custom_target_rules.h"

#include "app/stage/core/custom_target_format_error.h"
#include "app/stage/core/enum_names.h"
#include "app/stage/core/json_numbers.h"

namespace tarvona {

namespace {

constexpr std::array<std::string_view, 3> actionNames{"inherit", "hide", "keep"};
constexpr int pointsLimit = 1000;
constexpr int minimumHitsToHide = 1;
constexpr int maximumHitsToHide = 20;

[[noreturn]] void fail() { throw CustomTargetFormatError(CustomTargetRules::formatMessage); }

int integerIn(const Json& object, const char* key, int low, int high) {
    const auto found = object.find(key);
    if (found == object.end()) fail();
    const auto n = jsonInteger(*found);
    // The range is tested before the cast, so a number too large for int is refused rather than
    // narrowed.
    if (!n || *n < low || *n > high) fail();
    return static_cast<int>(*n);
}

}  // namespace

std::string_view customHitActionName(CustomHitAction action) { return enumName(actionNames, action); }

CustomTargetRules CustomTargetRules::fromJson(const Json& value) {
    if (!value.is_object()) fail();
    CustomTargetRules rules;

    const auto zones = value.find("zones");
    if (zones == value.end() || !zones->is_array() || zones->size() > maximumZones) fail();

    const auto onHit = value.find("onHit");
    if (onHit == value.end() || !onHit->is_string()) fail();
    const auto action = enumFromName<CustomHitAction>(actionNames, onHit->get_ref<const std::string&>());
    if (!action) fail();
    rules.onHit = *action;

    rules.hitsToHide = integerIn(value, "hitsToHide", minimumHitsToHide, maximumHitsToHide);

    const auto outside = value.find("outsidePoints");
    // A missing key and null both mean none, which differs from 0, a real score. The test comes
    // first because integerIn refuses a missing key.
    if (outside != value.end() && !outside->is_null()) {
        rules.outsidePoints = integerIn(value, "outsidePoints", -pointsLimit, pointsLimit);
    }

    rules.zones.reserve(zones->size());
    for (const Json& entry : *zones) {
        // Gives a non-object entry the rules' message; the zone parser would refuse it with its
        // own.
        if (!entry.is_object()) fail();
        rules.zones.push_back(CustomTargetZone::fromJson(entry));
    }
    return rules;
}

Json CustomTargetRules::toJson() const {
    Json json = Json::object();
    Json list = Json::array();
    for (const CustomTargetZone& zone : zones) list.push_back(zone.toJson());
    json["zones"] = std::move(list);
    json["outsidePoints"] = outsidePoints ? Json(*outsidePoints) : Json(nullptr);
    json["onHit"] = customHitActionName(onHit);
    json["hitsToHide"] = hitsToHide;
    return json;
}

const CustomTargetZone* CustomTargetRules::zoneAt(Point p) const {
    // The result points into zones, so it must not outlive this object or a change to the list.
    for (const CustomTargetZone& zone : zones) {
        if (zone.contains(p)) return &zone;
    }
    return nullptr;
}

}  // namespace tarvona
