// Built-in catalogue, transcribed from the catalogue tables by a one-off script.
#include "app/stage/core/stage_background.h"

namespace tarvona {

// The position of an entry is its index: the built-in stages name their backgrounds by number,
// such as 5 for the parking scenes and 3 for the forest. Reordering or inserting would give those
// stages other pictures, so new entries belong at the end.
const std::array<StageBackground, 13>& builtInBackgrounds() {
    // The length is part of the type: more than 13 entries do not compile, while fewer would leave
    // default ones at the end. The list is built on the first call and lasts until the program
    // ends, so the reference may be kept.
    static const std::array<StageBackground, 13> backgrounds{{
        {"Indoor tactical range", "ciemna hala treningowa", "assets/images/range-arena-bg.png", true},
        {"Concrete hall", "jasna betonowa strzelnica", "assets/images/concrete-hall-bg.png", true},
        {"Outdoor range", "zewnetrzna strzelnica sportowa", "assets/images/outdoor-range-bg.png", true},
        {"Forest training", "teren lesny do scen ruchomych", "assets/images/forest-training-bg.png", true},
        {"Urban training", "miejski tor treningowy", "assets/images/city-training-bg.png", true},
        {"Parking lot", "parking do scen sytuacyjnych", "assets/images/parking-training-bg.png", true},
        {"Sport range bay", "sportowy tor zewnętrzny", "assets/images/sport-range-bg.png", true},
        {"Indoor lanes", "jasna strzelnica wielostanowiskowa", "assets/images/indoor-lanes-bg.png", true},
        {"Covered outdoor range", "zewnetrzna strzelnica pod wiata", "assets/images/outdoor-covered-range-bg.png", true},
        {"Dynamic bay", "tor dynamiczny z przeszkodami", "assets/images/dynamic-bay-bg.png", true},
        {"Sport 25 m", "sportowa strzelnica 25 m", "assets/images/sport-25m-bg.png", true},
        {"Shoot house", "treningowy shoot house", "assets/images/shoot-house-bg.png", true},
        {"Forest clearing", "lesna polana z glebia sceny", "assets/images/forest-clearing-bg.png", true},
    }};
    return backgrounds;
}

}  // namespace tarvona
