#pragma once

#include <array>
#include <string_view>

namespace tarvona {

// The armed opponents' walk sheets, walking towards the camera: the walk routes'
// actors (0 the man, 1 the woman), read by the crowd walk too.
inline constexpr std::string_view maleOpponentWalkSheet = "assets/images/city-male-opponent-walk-v1.png";
inline constexpr std::string_view femaleOpponentWalkSheet = "assets/images/city-female-opponent-walk-v1.png";

// Every walk sheet of the assets; each keeps strictWalkSheetLimits().
inline constexpr std::array walkSheetAssets{maleOpponentWalkSheet, femaleOpponentWalkSheet};

}  // namespace tarvona
