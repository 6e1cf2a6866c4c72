#pragma once

#include <QImage>
#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/walk_sprites/core/walk_sheet_assets.h"
#include "app/walk_sprites/walk_loading.h"

namespace tarvona {

// The crowd walk's walk sheets by actor id. The order binds: the crowd walk picks
// its civilians and opponents by these ids, and the journeys borrow 5, 6, 7 and 1
// as their bystanders.
inline constexpr std::array<std::string_view, 8> cityWalkSheets{
    youngWalkSheet,           // 0 young person
    seniorWithDogWalkSheet,   // 1 senior with a dog
    familyWalkSheet,          // 2 family with a child
    maleOpponentWalkSheet,    // 3 male opponent
    femaleOpponentWalkSheet,  // 4 female opponent
    officeWalkSheet,          // 5 office worker
    backpackWalkSheet,        // 6 person with a backpack
    coupleWalkSheet,          // 7 couple
};

// The pictures of a crowd walk: the promenade's by default.
struct CityAssetPaths {
    std::string backdrop = "assets/images/city-promenade-v1.png";
    std::vector<std::string> sheets{cityWalkSheets.begin(), cityWalkSheets.end()};
};

// The crowd walk's promenade backdrop and its walk sheets' atlases, index =
// actor id, each registered while loading. Immutable; never released once loaded.
struct CityAssets {
    QImage backdrop;
    std::vector<std::shared_ptr<const CityAtlas>> atlases;

    using Done = std::function<void(const WalkLoaded<CityAssets>&)>;

    // The promenade's pictures: one load for the whole process, shared by every
    // caller; a failed load is dropped and the next call starts again. done runs
    // on the main thread unless context has gone. Main thread only.
    static void load(QObject* context, Done done);
    // The same for another set of pictures, one load per set.
    static void load(const CityAssetPaths& paths, QObject* context, Done done);

    // Decodes the backdrop, then each sheet in order, and makes its atlas with the
    // registration measured at once. Throws WalkLoadError, "Nieprawidłowe tło
    // postaci" for a sheet with a frame whose top-left pixel is not transparent
    // (alpha above 127), releasing every picture it decoded. Thread safe.
    static std::shared_ptr<const CityAssets> _load(const CityAssetPaths& paths);
};

}  // namespace tarvona
