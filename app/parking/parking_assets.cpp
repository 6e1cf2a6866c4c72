/*
 * Decodes a parking scenario's pictures, builds the hit masks from their pixels and shares the
 * result between callers. Both load overloads end in one request to SharedLoad under a key made of
 * the paths, and _load does the decoding.
 */
#include "app/parking/parking_assets.h"

namespace tarvona {

namespace {

constexpr const char* walkerNotClear = "Brak przezroczystości postaci";
constexpr const char* opponentNotClear = "Brak przezroczystości przeciwnika";
// The most alpha a walk frame's top-left pixel may have.
constexpr int clearCornerAlpha = 127;

// One key per set of pictures.
std::string loadKey(const ParkingAssetPaths& paths) {
    // The line breaks keep neighbouring paths apart, so that "a" and "bc" do not give the same key
    // as "ab" and "c".
    return "parking\n" + paths.walkers[0] + "\n" + paths.walkers[1] + "\n" + paths.opponent + "\n" + paths.background;
}

}  // namespace

ParkingAssetPaths ParkingAssetPaths::variant(bool escape) {
    ParkingAssetPaths paths;
    // The walk sheets and the opponent keep their default paths, so the variants differ in the
    // background alone.
    paths.background = escape ? "assets/images/parking-escape-v2.png" : "assets/images/parking-office-v2.png";
    return paths;
}

std::shared_ptr<const ParkingAssets> ParkingAssets::_load(const ParkingAssetPaths& paths) {
    WalkPictureSet pictures;
    std::vector<QImage> walkers;
    std::vector<PedestrianMask> walkerMasks;
    for (const std::string& source : paths.walkers) {
        const QImage& sheet = pictures.picture(source);
        PedestrianMask mask(sheet.width(), sheet.height(), straightRgbaBytes(sheet));
        if (!walkSheetCornersClear(mask, clearCornerAlpha)) throw WalkLoadError(walkerNotClear);
        // Sheet and mask are added together, so the same index in both lists means the same
        // walker.
        walkers.push_back(sheet);
        walkerMasks.push_back(std::move(mask));
    }
    const QImage& opponent = pictures.picture(paths.opponent);
    SilhouetteMask opponentMask(opponent.width(), opponent.height(), straightRgbaBytes(opponent));
    // The second point is 0.99 because contains() is false at 1 and would never find a covered
    // corner there. For 50 by 150 pixels it reads pixel 49, 148.
    if (opponentMask.contains(0, 0) || opponentMask.contains(0.99, 0.99)) throw WalkLoadError(opponentNotClear);
    const QImage& background = pictures.picture(paths.background);
    return std::make_shared<const ParkingAssets>(
        ParkingAssets{opponent, std::move(opponentMask), background, std::move(walkers), std::move(walkerMasks)});
}

void ParkingAssets::load(bool escape, QObject* context, Done done) {
    load(ParkingAssetPaths::variant(escape), context, std::move(done));
}

void ParkingAssets::load(const ParkingAssetPaths& paths, QObject* context, Done done) {
    // The lambdas hold their own copies of paths, so the load does not depend on how long the
    // caller's object lives.
    SharedLoad<ParkingAssets>::request(
        loadKey(paths),
        [paths](std::function<void(WalkLoaded<ParkingAssets>)> finish) {
            runWalkLoad<ParkingAssets>([paths] { return ParkingAssets::_load(paths); }, std::move(finish));
        },
        context, std::move(done));
}

}  // namespace tarvona
