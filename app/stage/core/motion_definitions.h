#pragma once

#include <array>
#include <string>

namespace tarvona {

// A path the moving object follows across the stage.
struct MotionPathDefinition {
    std::string name;
    std::string description;
};

// A speed of the moving object: the factor by which the projection stage moves
// it along its path.
struct MotionSpeedDefinition {
    std::string name;
    double speed = 0;
};

// "Lewo-prawo", "Góra-dół" and "Ósemka", in this order (read by index with
// catalogueEntry).
const std::array<MotionPathDefinition, 3>& motionPathCatalogue();
// "Wolno", "Średnio" and "Szybko", in this order.
const std::array<MotionSpeedDefinition, 3>& motionSpeedCatalogue();

}  // namespace tarvona
