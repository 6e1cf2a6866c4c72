#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/stage/core/session_record.h"
#include "app/stage/core/shooter_profile.h"

namespace tarvona {

// The exchange file that carries the shooter profiles and the whole session
// history from one station to another.
struct ProfilesExchange {
    std::vector<ShooterProfile> profiles;  // the usable ones, in file order
    std::vector<SessionRecord> sessions;   // those with shots, in file order
};

// "profiles_history_" + the export time stamp + ".json".
std::string profilesExchangeFileName(RecordTime time);
// {"version": 1, "profiles", "sessions"}, two-space indentation.
std::string encodeProfilesExchange(const std::vector<ShooterProfile>& profiles,
                                   const std::vector<SessionRecord>& sessions);
// Any JSON object; "version" is not looked at, a missing list reads as empty.
// Nothing for another value or for a value of the wrong type anywhere.
std::optional<ProfilesExchange> decodeProfilesExchange(std::string_view text);

}  // namespace tarvona
