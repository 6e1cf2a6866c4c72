/*
 * Picks a view for a target's kind and wraps it in a widget that paints nothing itself. The view
 * is built first, because the wrapper's base class takes its size and overflow from it; the
 * palette widget is then put around the view. After that, box changes and opacity are passed down
 * to the inner view. A kind without a view leaves both pointers null and the size zero, which the
 * methods check.
 */
#include "app/training/active_target.h"

#include "app/calibration/training_projection_palette.h"
#include "app/stage/core/target_scoring_engine.h"
#include "app/training/boar_walk_sprite_target.h"
#include "app/training/custom_image_target.h"
#include "app/training/painted_target_view.h"
#include "app/training/ts9_francuz_target.h"
#include "app/training/vehicle_image_target.h"

namespace tarvona {

namespace {

// A kind without an image source gives an empty string, not an error.
std::string pictureOf(TargetKind kind) { return TargetScoringEngine::imageSource(kind, std::nullopt).value_or(""); }

TargetBoxView* pictureTarget(TargetKind kind) {
    const QSizeF size = naturalBoxSize(kind);
    return new VehicleImageTarget(pictureOf(kind), size.width(), size.height());
}

// The view of the definition's kind, chosen by the kind's position.
TargetBoxView* kindView(const TargetTypeDefinition& definition, const GongDefinition& gong) {
    // There is no default case, so a compiler can warn when a new kind is added to the enumeration
    // and not handled here.
    switch (definition.kind) {
        case TargetKind::ipsc: return new IpscTarget;
        case TargetKind::idpa: return new IdpaTarget;
        case TargetKind::precisionRings: return new PrecisionRingTarget;
        case TargetKind::ts2: return new Ts2Target;
        case TargetKind::ts9Francuz: return new Ts9FrancuzTarget;
        case TargetKind::steel: return new SteelPlate(gong.inches);
        case TargetKind::steelPlate: return new SteelPlateTarget;
        case TargetKind::noShoot:
        case TargetKind::silhouette:
        case TargetKind::humanKnifeKneeling:
        case TargetKind::noShootSenior:
        case TargetKind::vehicleSide:
        case TargetKind::vehicleFront: return pictureTarget(definition.kind);
        case TargetKind::obstacle: return new ObstacleTarget;
        case TargetKind::photoZone: return nullptr;
        case TargetKind::boarCutout:
        case TargetKind::boarPseudo3d: return new BoarTarget(pictureOf(definition.kind));
        case TargetKind::boarWalkSprite: return new BoarWalkSpriteTarget;
        case TargetKind::customImage: return new CustomImageTarget(definition.imageSource);
    }
    // Reached only for a value outside the cases above; the caller then gets an empty target, as
    // for a photo zone.
    return nullptr;
}

TargetBoxView* mountedView(bool mounted, const TargetTypeDefinition& definition, const GongDefinition& gong) {
    TargetBoxView* view = kindView(definition, gong);
    // Mounting comes before the view is returned, so the constructor reads the size and overflow
    // of the view as mounted.
    if (view && mounted && ActiveTarget::standsOnStand(definition.kind)) view->setMounted(true);
    return view;
}

}  // namespace

ActiveTarget::ActiveTarget(bool mounted, const TargetTypeDefinition& definition, const GongDefinition& gong,
                           QWidget* parent)
    : ActiveTarget(mountedView(mounted, definition, gong), parent) {}

ActiveTarget::ActiveTarget(TargetBoxView* view, QWidget* parent)
    : TargetBoxView(view ? view->naturalSize() : QSizeF(0, 0), view ? view->overflow() : QMarginsF(), parent),
      _view(view) {
    // Without a view no palette is made, and the null palette keeps boxChanged from using the null
    // view.
    if (!view) return;
    _palette = new TrainingProjectionPalette(view, this);
    // Called by hand for the first layout: while the base class is being constructed, a virtual
    // call cannot reach this override.
    boxChanged();
}

bool ActiveTarget::standsOnStand(TargetKind kind) {
    switch (kind) {
        case TargetKind::ipsc:
        case TargetKind::idpa:
        case TargetKind::precisionRings:
        case TargetKind::ts2:
        case TargetKind::ts9Francuz: return true;
        default: return false;
    }
}

void ActiveTarget::setFaceOpacity(double opacity) {
    // The base records the value too, so that the wrapper and the inner view agree.
    TargetBoxView::setFaceOpacity(opacity);
    if (_view) _view->setFaceOpacity(opacity);
}

void ActiveTarget::boxChanged() {
    if (!_palette) return;
    // The palette covers the whole widget, while the view inside it is placed by the box alone.
    _palette->setGeometry(rect());
    _view->placeBox(box());
}

}  // namespace tarvona
