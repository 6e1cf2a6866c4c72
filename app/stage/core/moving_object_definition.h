#pragma once

#include <array>
#include <string>

namespace tarvona {

enum class MovingObjectKind { trainingPerson, trainingAnimal, vehicle };

// The object that crosses a stage, from the stage catalogue; its size in
// logical pixels.
struct MovingObjectDefinition {
    std::string name;
    std::string description;
    MovingObjectKind kind = MovingObjectKind::trainingPerson;
    double width = 0;
    double height = 0;
};

// "Postać treningowa", "Zwierzę treningowe" and "Samochód", in this order
// (read by index with catalogueEntry).
const std::array<MovingObjectDefinition, 3>& movingObjectCatalogue();

}  // namespace tarvona
