/*
 * Turns shooter profiles into JSON and back. Encoding writes each profile it is given, while
 * decoding passes usableProfilesOf to decodeRecordArray, so entries without an id are dropped on
 * the way in.
 */
#include "app/stage/core/shooter_profile.h"

#include "app/stage/core/stage_json.h"
#include "engine/core/local_date_time.h"

namespace tarvona {

ShooterProfile ShooterProfile::defaultProfile() {
    ShooterProfile profile;
    profile.id = "default";
    profile.createdAt = instantOf(DateTimeText{LocalDateTime{2026, 7, 9}, std::nullopt});
    return profile;
}

Json ShooterProfile::toJson() const {
    Json object = Json::object();
    object["id"] = id;
    object["name"] = name;
    object["club"] = club;
    object["createdAt"] = createdAt ? Json(recordTimeText(*createdAt)) : Json(nullptr);
    return object;
}

ShooterProfile ShooterProfile::fromJson(const Json& object) {
    ShooterProfile profile;
    profile.id = readStageText(object, "id", "");
    profile.name = readStageText(object, "name", "Strzelec");
    profile.club = readStageText(object, "club", "");
    // An absent createdAt leaves the field empty; toJson then writes null, so the key is present
    // either way.
    if (const auto created = readStageUntrimmedText(object, "createdAt")) profile.createdAt = readRecordTime(*created);
    return profile;
}

std::vector<ShooterProfile> usableProfilesOf(const Json& array) {
    std::vector<ShooterProfile> profiles;
    for (const Json& element : array) {
        if (!element.is_object()) continue;
        ShooterProfile profile = ShooterProfile::fromJson(element);
        // A missing id has been read as empty text, so that profile is left out here and the rest
        // still load. A value of the wrong type is different: its exception leaves the loop and no
        // list is returned.
        if (profile.isUsable()) profiles.push_back(std::move(profile));
    }
    return profiles;
}

std::string encodeShooterProfiles(const std::vector<ShooterProfile>& profiles) {
    return prettyJson(stageJsonList(profiles));
}

std::optional<std::vector<ShooterProfile>> decodeShooterProfiles(std::string_view text) {
    return decodeRecordArray(text, usableProfilesOf);
}

}  // namespace tarvona
