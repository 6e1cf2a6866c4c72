/*
 * Keeps a picture loader for each requested drill kind in a static map, so later requests of that
 * kind reuse it.
 */
#include "app/animated_drills/drill_assets.h"

#include <map>

#include "app/training/kept_asset_picture.h"

namespace tarvona {

void DrillAssets::load(DrillKind kind, std::function<void(const QImage&)> done, QObject* context) {
    static std::map<DrillKind, KeptAssetPicture> backdrops;
    backdrops.try_emplace(kind, DrillInfo::of(kind).asset).first->second.load(std::move(done), context);
}

}  // namespace tarvona
