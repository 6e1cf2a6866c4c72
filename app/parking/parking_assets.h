#pragma once

#include <QImage>
#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/parking/core/silhouette_mask.h"
#include "app/walk_sprites/core/walk_sheet_assets.h"
#include "app/walk_sprites/walk_loading.h"

namespace tarvona {

// The pictures of one parking scenario: the two passers-by's walk sheets (0 the
// man, 1 the woman, both walking to the right), the opponent and the car park.
struct ParkingAssetPaths {
    std::array<std::string, 2> walkers{std::string(parkingManWalkSheet), std::string(parkingWomanWalkSheet)};
    std::string opponent = "assets/images/parking-opponent-v1.png";
    std::string background;

    // The evening car park of the vehicle escape (escape), else the office car park.
    static ParkingAssetPaths variant(bool escape);
};

// The decoded pictures of a parking scenario with the masks the model hits
// against. Immutable; never released once loaded.
struct ParkingAssets {
    QImage opponent;
    SilhouetteMask opponentMask;
    QImage background;
    std::vector<QImage> walkers;
    std::vector<PedestrianMask> walkerMasks;

    using Done = std::function<void(const WalkLoaded<ParkingAssets>&)>;

    // The variant's pictures: one load per variant for the whole process, shared
    // by every caller; a failed load is dropped and the next call starts again.
    // done runs on the main thread unless context has gone. Main thread only.
    static void load(bool escape, QObject* context, Done done);
    // The same for another set of pictures, one load per set.
    static void load(const ParkingAssetPaths& paths, QObject* context, Done done);

    // Decodes both walk sheets, the opponent and the background, in that order.
    // Throws WalkLoadError "Brak przezroczystości postaci" for a sheet with a
    // frame whose top-left pixel is not transparent (alpha above 127), "Brak
    // przezroczystości przeciwnika" for an opponent that covers its top-left
    // pixel or the point at 99 % of its size, and "Nie udało się wczytać obrazu
    // <source>" for a picture that cannot be read; the pictures decoded so far
    // are released with it. Thread safe.
    static std::shared_ptr<const ParkingAssets> _load(const ParkingAssetPaths& paths);
};

}  // namespace tarvona
