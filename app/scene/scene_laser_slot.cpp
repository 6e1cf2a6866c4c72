/*
 * Holds both slots as function-local statics, empty at first and shared by reference.
 */
#include "app/scene/scene_laser_slot.h"

namespace tarvona {

SceneLaserHandler& activeSceneLaserHandler() {
    static SceneLaserHandler handler;
    return handler;
}

std::optional<double>& activeSceneLaserTimestamp() {
    static std::optional<double> timestamp;
    return timestamp;
}

}  // namespace tarvona
