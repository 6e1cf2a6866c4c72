// Built-in catalogue, transcribed from the catalogue tables by a one-off script.
#include "app/stage/core/motion_definitions.h"

namespace tarvona {

const std::array<MotionPathDefinition, 3>& motionPathCatalogue() {
    static const std::array<MotionPathDefinition, 3> paths{{
        {"Lewo-prawo", "poziomy przejazd"},
        {"Góra-dół", "pionowy przejazd"},
        {"Ósemka", "ruch po pętli"},
    }};
    return paths;
}

const std::array<MotionSpeedDefinition, 3>& motionSpeedCatalogue() {
    static const std::array<MotionSpeedDefinition, 3> speeds{{
        {"Wolno", 0.1},
        {"Średnio", 0.18},
        {"Szybko", 0.28},
    }};
    return speeds;
}

}  // namespace tarvona
