#include "app/challenges/core/challenge_settings.h"

#include "app/training/core/enum_names.h"

namespace tarvona {

ChallengeInfo ChallengeInfo::of(ChallengeKind kind) {
    static constexpr std::array<std::string_view, 3> titles{"Tor terenowy", "Kaskada stalowa", "Refleks i pamięć"};
    return {.title = std::string(enumName(titles, kind)),
            .asset = "assets/images/challenge-" + std::string(enumName(challengeKindNames, kind)) + "-v1.png"};
}

Json ChallengeSettings::toJson() const {
    Json json = Json::object();
    json["limit"] = limit;
    json["size"] = size;
    json["speed"] = speed;
    json["transition"] = transition;
    json["release"] = release;
    json["cue"] = cue;
    json["length"] = length;
    json["random"] = random;
    return json;
}

}  // namespace tarvona
