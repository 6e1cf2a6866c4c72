/*
 * Keeps the objects that can cross a stage in one table built on the first call; the numbers are
 * width, then height, so the vehicle is 330 wide and 170 high.
 */
#include "app/stage/core/moving_object_definition.h"

namespace tarvona {

const std::array<MovingObjectDefinition, 3>& movingObjectCatalogue() {
    static const std::array<MovingObjectDefinition, 3> objects{{
        {"Postać treningowa", "manekin decyzyjny", MovingObjectKind::trainingPerson, 150, 300},
        {"Zwierzę treningowe", "sylwetka ruchoma do symulacji terenowej", MovingObjectKind::trainingAnimal, 260, 150},
        {"Samochód", "pojazd jako obiekt sceny", MovingObjectKind::vehicle, 330, 170},
    }};
    return objects;
}

}  // namespace tarvona
