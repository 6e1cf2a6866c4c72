/*
 * Maps each target kind to a fixed box, from which the proportions of its picture follow.
 */
#include "app/stage/core/natural_target_size.h"

namespace tarvona {

Size naturalTargetSize(TargetKind kind) {
    switch (kind) {
        // Height is fixed and width follows from the ratio 450 : 570, about 228.9; 290.0 keeps the
        // arithmetic in floating point, where whole numbers would give 228.
        case TargetKind::ipsc: return {290.0 * 450 / 570, 290};
        // The ratio 18.125 : 30.75 gives a width of about 170.9.
        case TargetKind::idpa: return {290 * 18.125 / 30.75, 290};
        case TargetKind::precisionRings:
        case TargetKind::ts2: return {260, 260};
        case TargetKind::ts9Francuz: return {255, 300};
        case TargetKind::steel: return {210, 290};
        case TargetKind::steelPlate: return {170, 250};
        case TargetKind::noShoot: return {188, 376};
        case TargetKind::silhouette:
        case TargetKind::noShootSenior: return {188, 346};
        case TargetKind::humanKnifeKneeling: return {330, 264};
        case TargetKind::obstacle: return {230, 260};
        case TargetKind::photoZone: return {170, 250};
        case TargetKind::boarCutout:
        case TargetKind::boarPseudo3d: return {420, 238};
        case TargetKind::vehicleSide: return {520, 285};
        case TargetKind::vehicleFront: return {340, 260};
        case TargetKind::boarWalkSprite: return {420, 210};
        case TargetKind::customImage: return {320, 240};
    }
    // A value without a case above gets the same box as customImage.
    return {320, 240};
}

}  // namespace tarvona
