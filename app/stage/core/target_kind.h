#pragma once

#include <array>
#include <string_view>

namespace tarvona {

// How a target is drawn and scored; stored by value name. The order is fixed:
// views choose by position.
enum class TargetKind {
    ipsc,
    idpa,
    precisionRings,
    ts2,
    ts9Francuz,
    steel,
    steelPlate,
    noShoot,
    silhouette,
    humanKnifeKneeling,
    noShootSenior,
    obstacle,
    photoZone,
    boarCutout,
    boarPseudo3d,
    vehicleSide,
    vehicleFront,
    boarWalkSprite,
    customImage,
};

inline constexpr std::array<TargetKind, 19> allTargetKinds{
    TargetKind::ipsc,          TargetKind::idpa,         TargetKind::precisionRings, TargetKind::ts2,
    TargetKind::ts9Francuz,    TargetKind::steel,        TargetKind::steelPlate,     TargetKind::noShoot,
    TargetKind::silhouette,    TargetKind::humanKnifeKneeling, TargetKind::noShootSenior, TargetKind::obstacle,
    TargetKind::photoZone,     TargetKind::boarCutout,   TargetKind::boarPseudo3d,   TargetKind::vehicleSide,
    TargetKind::vehicleFront,  TargetKind::boarWalkSprite, TargetKind::customImage};

std::string_view targetKindName(TargetKind kind);
// The kind of that exact value name; customImage for a name that matches none.
TargetKind targetKindFromName(std::string_view name);

}  // namespace tarvona
