#include "app/animated_drills/drill_assets.h"

#include "app/training/kept_asset_pictures.h"

namespace tarvona {

void DrillAssets::load(DrillKind kind, std::function<void(const QImage&)> done, QObject* context) {
    loadKeptAssetPicture(DrillInfo::of(kind).asset, std::move(done), context);
}

}  // namespace tarvona
