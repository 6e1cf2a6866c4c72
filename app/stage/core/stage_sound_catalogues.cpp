// Built-in catalogue, transcribed from the catalogue tables by a one-off script.
#include "app/stage/core/stage_sound_names.h"

namespace tarvona {

const std::array<std::string_view, 2>& voiceProfileNames() {
    static constexpr std::array<std::string_view, 2> names{"Żeński", "Systemowy"};
    return names;
}

const std::array<std::string_view, 3>& shotSoundNames() {
    static constexpr std::array<std::string_view, 3> names{"Realistyczny", "Suchy trening", "Tłumiony"};
    return names;
}

}  // namespace tarvona
