#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarvona {

// The five sport scenes, stored by value name, in the catalogue's order.
enum class SportKind { texas, pendulum, sporting, mechanical, duel };
inline constexpr std::array<std::string_view, 5> sportKindNames{"texas", "pendulum", "sporting", "mechanical", "duel"};

// Fixed facts of a sport kind.
struct SportInfo {
    std::string displayName;  // scene name, dialog and loading title: "Texas Star" …
    std::string storageKey;   // "sport_" + value name + "_sessions"
    std::string asset;        // backdrop and catalogue picture: "assets/images/sport-" + value name + "-v1.png"

    static SportInfo of(SportKind kind);
};

}  // namespace tarvona
