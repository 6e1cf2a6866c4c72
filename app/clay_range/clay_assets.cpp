/*
 * Gives each clay picture one process-wide holder and forwards loads and reads to it.
 */
#include "app/clay_range/clay_assets.h"

#include "app/training/kept_asset_picture.h"

namespace tarvona {

namespace {

KeptAssetPicture& meadow() {
    // A function-local static is built at the first call, not at program start, and then serves
    // every later one.
    static KeptAssetPicture kept(clayMeadowPicture);
    return kept;
}

KeptAssetPicture& launcher() {
    static KeptAssetPicture kept(clayLauncherPicture);
    return kept;
}

}  // namespace

void ClayAssets::load(Done done, QObject* context) { meadow().load(std::move(done), context); }

void ClayAssets::loadLauncher(Done done, QObject* context) { launcher().load(std::move(done), context); }

QImage ClayAssets::launcherImage() { return launcher().picture(); }

}  // namespace tarvona
