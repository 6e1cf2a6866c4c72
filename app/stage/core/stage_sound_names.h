#pragma once

#include <array>
#include <string_view>

namespace tarvona {

// The voice profiles of the start command by a stage's voiceProfileIndex; scene
// packages carry these names.
const std::array<std::string_view, 2>& voiceProfileNames();
// The shot sounds by a stage's shotSoundIndex; scene packages carry these names.
const std::array<std::string_view, 3>& shotSoundNames();

}  // namespace tarvona
