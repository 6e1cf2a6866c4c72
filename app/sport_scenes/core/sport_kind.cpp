/*
 * Builds a kind's fixed texts from its enum value; texas gives the key "sport_texas_sessions".
 */
#include "app/sport_scenes/core/sport_kind.h"

#include "app/stage/core/enum_names.h"

namespace tarvona {

SportInfo SportInfo::of(SportKind kind) {
    // Same order as SportKind, since the kind itself picks the entry here and in sportKindNames.
    static constexpr std::array<std::string_view, 5> displayNames{
        "Texas Star", "Popper i wahadło", "Sporting Clays", "Strzelnica mechaniczna", "Pojedynek sportowy"};
    const std::string name(enumName(sportKindNames, kind));
    return {.displayName = std::string(enumName(displayNames, kind)),
            .storageKey = "sport_" + name + "_sessions",
            .asset = "assets/images/sport-" + name + "-v1.png"};
}

}  // namespace tarvona
