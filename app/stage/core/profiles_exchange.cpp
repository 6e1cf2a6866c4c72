/*
 * Writes profiles and sessions into one JSON object and reads such an object back. Reading filters
 * what writing does not, so a round trip can return fewer entries than went in. A value of the
 * wrong type ends the whole read, and no partly filled exchange comes out.
 */
#include "app/stage/core/profiles_exchange.h"

#include <algorithm>

#include "app/stage/core/stage_json.h"

namespace tarvona {

std::string profilesExchangeFileName(RecordTime time) {
    return "profiles_history_" + exportTimeStamp(time) + ".json";
}

std::string encodeProfilesExchange(const std::vector<ShooterProfile>& profiles,
                                   const std::vector<SessionRecord>& sessions) {
    Json object = Json::object();
    object["version"] = 1;
    object["profiles"] = stageJsonList(profiles);
    object["sessions"] = stageJsonList(sessions);
    return prettyJson(object);
}

std::optional<ProfilesExchange> decodeProfilesExchange(std::string_view text) {
    const auto parsed = parseJson(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    try {
        ProfilesExchange exchange;
        exchange.profiles = readStageList<ShooterProfile>(*parsed, "profiles").value_or(std::vector<ShooterProfile>{});
        // Unusable entries are dropped one by one after the list has been read; they do not make
        // the file fail.
        std::erase_if(exchange.profiles, [](const ShooterProfile& profile) { return !profile.isUsable(); });
        exchange.sessions = readStageList<SessionRecord>(*parsed, "sessions").value_or(std::vector<SessionRecord>{});
        // A session without shots is left out in the same way.
        std::erase_if(exchange.sessions, [](const SessionRecord& record) { return record.shots.empty(); });
        return exchange;
    } catch (const StageRecordTypeError&) {
        return std::nullopt;
    }
}

}  // namespace tarvona
