/*
 * Decodes the pictures of a walk route into one set and hands the result to a callback. Both entry
 * points end in _load: the forest's through one shared request under a fixed key, a variant's
 * through a load of its own.
 */
#include "app/walk_route/patrol_assets.h"

#include <QPointer>

#include "app/walk_sprites/core/walk_sheet_assets.h"

namespace tarvona {

namespace {

constexpr const char* noTransparentBackground = "Element lasu nie ma przezroczystego tła";

PatrolSprite coverSprite(const QImage& image) {
    // One conversion serves both the search for the bounds and the alpha lookups made later
    // through the sprite.
    std::vector<std::uint8_t> bytes = straightRgbaBytes(image);
    const auto bounds = coverSpriteBounds(image.width(), image.height(), bytes);
    if (!bounds) throw WalkLoadError(noTransparentBackground);
    return PatrolSprite(image, std::move(bytes), *bounds);
}

void startLoad(const PatrolAssetPaths& paths, QObject* context, PatrolAssets::Done done) {
    const QPointer<QObject> caller(context);
    runWalkLoad<PatrolAssets>([paths] { return PatrolAssets::_load(paths); },
                              [caller, guarded = context != nullptr, done = std::move(done)](WalkLoaded<PatrolAssets> result) {
                                  if (!guarded || caller) done(result);
                              });
}

}  // namespace

std::shared_ptr<const PatrolAssets> PatrolAssets::_load(const PatrolAssetPaths& paths) {
    WalkPictureSet pictures;
    auto assets = std::make_shared<PatrolAssets>();
    assets->background = pictures.picture(paths.background);
    assets->soil = pictures.picture(paths.soil);
    assets->floor = pictures.picture(paths.floor);
    // The order of the paths becomes the sprite index by which covers refer to their picture.
    for (const std::string& path : paths.sprites) assets->sprites.push_back(coverSprite(pictures.picture(path)));
    for (const std::string_view sheet : {maleOpponentWalkSheet, femaleOpponentWalkSheet})
        assets->actors.push_back(pictures.atlas(std::string(sheet)));
    return assets;
}

void PatrolAssets::load(QObject* context, Done done) {
    SharedLoad<PatrolAssets>::request(
        "forest-patrol",
        [](std::function<void(WalkLoaded<PatrolAssets>)> finish) { startLoad({}, nullptr, std::move(finish)); }, context,
        std::move(done));
}

void PatrolAssets::loadVariant(const std::string& backgroundPath, const std::string& floorPath,
                               const std::vector<std::string>& spritePaths, QObject* context, Done done) {
    startLoad({backgroundPath, floorPath, floorPath, spritePaths}, context, std::move(done));
}

}  // namespace tarvona
