#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/walk_route/core/cover_sprite.h"
#include "app/walk_sprites/walk_loading.h"

namespace tarvona {

// One cover image of a walk route (a tree, a shrub) with its straight RGBA
// bytes and its opaque bounds (alpha above 7). Immutable.
class PatrolSprite {
public:
    PatrolSprite(QImage image, std::vector<std::uint8_t> bytes, CoverBounds bounds)
        : _image(std::move(image)), _bytes(std::move(bytes)), _bounds(bounds) {}

    const QImage& image() const { return _image; }
    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    QRect bounds() const { return QRect(_bounds.left, _bounds.top, _bounds.width(), _bounds.height()); }
    // Bounds width / bounds height.
    double aspect() const { return double(_bounds.width()) / _bounds.height(); }
    // The alpha (0..255) at fractions u, v of the opaque bounds; 0 outside [0, 1).
    int alpha(double u, double v) const { return coverSpriteAlpha(_image.width(), _bytes, _bounds, u, v); }

private:
    QImage _image;
    std::vector<std::uint8_t> _bytes;
    CoverBounds _bounds;
};

// The forest patrol's pictures by default; a journey names its own backdrop,
// floor and sprites.
struct PatrolAssetPaths {
    std::string background = "assets/images/patrol-forest-v1.png";
    std::string floor = "assets/images/patrol-floor-v2.png";
    std::string soil = "assets/images/patrol-soil-v1.png";
    std::vector<std::string> sprites{"assets/images/patrol-pine-v1.png", "assets/images/patrol-birch-v1.png",
                                     "assets/images/patrol-shrub-v1.png"};
};

// The pictures of a walk route, decoded once: the backdrop, the textures of the
// path strip (soil) and the ground (floor), the cover sprites in the order of
// their paths (the forest's: 0 pine, 1 birch, 2 shrub) and the opponents' walk
// sheets (0 the man, 1 the woman). Immutable.
struct PatrolAssets {
    QImage background;
    QImage soil;
    QImage floor;
    std::vector<PatrolSprite> sprites;
    std::vector<std::shared_ptr<const CityAtlas>> actors;

    using Done = std::function<void(const WalkLoaded<PatrolAssets>&)>;

    // The forest patrol's pictures: one load for the whole process, shared by
    // every caller; a failed load is dropped and the next call starts again.
    // done runs on the main thread unless context has gone. Main thread only.
    static void load(QObject* context, Done done);
    // A journey's pictures, loaded anew at every call; the floor serves as soil
    // too. Main thread only.
    static void loadVariant(const std::string& backgroundPath, const std::string& floorPath,
                            const std::vector<std::string>& spritePaths, QObject* context, Done done);

    // Decodes the set (backdrop, soil, floor, sprites, the two walk sheets in
    // that order, each path once) and checks every sprite; throws WalkLoadError
    // ("Element lasu nie ma przezroczystego tła" for a sprite without a
    // transparent background), releasing what it decoded. Thread safe.
    static std::shared_ptr<const PatrolAssets> _load(const PatrolAssetPaths& paths);
};

}  // namespace tarvona
