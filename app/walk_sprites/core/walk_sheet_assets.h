#pragma once

#include <array>
#include <string_view>

namespace tarvona {

// The armed opponents' walk sheets, walking towards the camera: the walk routes'
// actors (0 the man, 1 the woman), read by the crowd walk too.
inline constexpr std::string_view maleOpponentWalkSheet = "assets/images/city-male-opponent-walk-v1.png";
inline constexpr std::string_view femaleOpponentWalkSheet = "assets/images/city-female-opponent-walk-v1.png";

// The crowd walk's civilians, walking towards the camera; a pair, or a walker
// with a child or a dog, takes wider slots.
inline constexpr std::string_view youngWalkSheet = "assets/images/city-young-walk-v1.png";
inline constexpr std::string_view seniorWithDogWalkSheet = "assets/images/city-senior-dog-walk-v1.png";
inline constexpr std::string_view familyWalkSheet = "assets/images/city-family-walk-v1.png";
inline constexpr std::string_view officeWalkSheet = "assets/images/city-office-walk-v1.png";
inline constexpr std::string_view backpackWalkSheet = "assets/images/city-backpack-walk-v1.png";
inline constexpr std::string_view coupleWalkSheet = "assets/images/city-couple-walk-v1.png";

// The parking scenarios' passers-by, walking to the right (0 the man, 1 the woman).
inline constexpr std::string_view parkingManWalkSheet = "assets/images/parking-walk-16-v2.png";
inline constexpr std::string_view parkingWomanWalkSheet = "assets/images/parking-walk-woman-16-v2.png";

// Every walk sheet of the assets; each keeps strictWalkSheetLimits(). Those of
// the journeys walk towards the camera, the "event-…-side" ones to the right.
inline constexpr std::array walkSheetAssets{
    maleOpponentWalkSheet,
    femaleOpponentWalkSheet,
    youngWalkSheet,
    seniorWithDogWalkSheet,
    familyWalkSheet,
    officeWalkSheet,
    backpackWalkSheet,
    coupleWalkSheet,
    std::string_view("assets/images/journey-opponent-male-v1.png"),
    std::string_view("assets/images/journey-opponent-female-v2.png"),
    std::string_view("assets/images/journey-port-worker-v1.png"),
    std::string_view("assets/images/journey-port-builder-v1.png"),
    std::string_view("assets/images/journey-port-woman-worker-v1.png"),
    std::string_view("assets/images/journey-night-woman-blue-v2.png"),
    std::string_view("assets/images/journey-night-woman-red-v1.png"),
    std::string_view("assets/images/event-worker-side-v1.png"),
    std::string_view("assets/images/event-city-side-v1.png"),
    std::string_view("assets/images/event-threat-side-v1.png"),
    std::string_view("assets/images/event-threat-woman-side-v1.png"),
    parkingManWalkSheet,
    parkingWomanWalkSheet,
};

}  // namespace tarvona
