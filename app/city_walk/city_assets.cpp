/*
 * Loads a backdrop and a set of walk sheets as one shared bundle. Both public loads go through
 * SharedLoad under a key made from the picture paths, and _load does the decoding inside
 * runWalkLoad.
 */
#include "app/city_walk/city_assets.h"

namespace tarvona {

namespace {

constexpr const char* badSheetBackground = "Nieprawidłowe tło postaci";
// The most alpha a frame's top-left pixel may have.
constexpr int clearCornerAlpha = 127;

// One key per set of pictures.
std::string loadKey(const CityAssetPaths& paths) {
    // The order of the sheets is part of the key, as it must be: a sheet's index is its actor id.
    std::string key = "city-walk\n" + paths.backdrop;
    for (const std::string& sheet : paths.sheets) key += "\n" + sheet;
    return key;
}

}  // namespace

std::shared_ptr<const CityAssets> CityAssets::_load(const CityAssetPaths& paths) {
    WalkPictureSet pictures;
    auto assets = std::make_shared<CityAssets>();
    assets->backdrop = pictures.picture(paths.backdrop);
    for (const std::string& sheet : paths.sheets) {
        std::shared_ptr<const CityAtlas> atlas = pictures.atlas(sheet);
        // A refused sheet abandons the whole set, so the atlases never have a gap that would shift
        // later actor ids.
        if (!walkSheetCornersClear(atlas->mask(), clearCornerAlpha)) throw WalkLoadError(badSheetBackground);
        atlas->prepareAnimation();
        assets->atlases.push_back(std::move(atlas));
    }
    return assets;
}

void CityAssets::load(QObject* context, Done done) { load(CityAssetPaths{}, context, std::move(done)); }

void CityAssets::load(const CityAssetPaths& paths, QObject* context, Done done) {
    SharedLoad<CityAssets>::request(
        loadKey(paths),
        [paths](std::function<void(WalkLoaded<CityAssets>)> finish) {
            // The paths are captured by copy because the reference may name the temporary made by
            // the other overload.
            runWalkLoad<CityAssets>([paths] { return CityAssets::_load(paths); }, std::move(finish));
        },
        context, std::move(done));
}

}  // namespace tarvona
