/*
 * Maps target kinds to their stored names and back through one table, so both directions agree.
 */
#include "app/stage/core/target_kind.h"

#include "app/stage/core/enum_names.h"

namespace tarvona {

namespace {

// Entries stand in the order of the TargetKind enumerators; inserting or moving one on one side
// only would shift the stored names of the kinds after it.
constexpr std::array<std::string_view, 19> kindNames{
    "ipsc",       "idpa",           "precisionRings", "ts2",          "ts9Francuz",         "steel",
    "steelPlate", "noShoot",        "silhouette",     "humanKnifeKneeling", "noShootSenior", "obstacle",
    "photoZone",  "boarCutout",     "boarPseudo3d",   "vehicleSide",  "vehicleFront",       "boarWalkSprite",
    "customImage"};

}  // namespace

std::string_view targetKindName(TargetKind kind) { return enumName(kindNames, kind); }

TargetKind targetKindFromName(std::string_view name) {
    return enumFromName<TargetKind>(kindNames, name).value_or(TargetKind::customImage);
}

}  // namespace tarvona
