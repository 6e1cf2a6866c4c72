#pragma once

#include <array>
#include <string>

namespace tarvona {

// A gong size of the stage catalogue.
struct GongDefinition {
    std::string name;
    double inches = 8;
    double centimeters = 20.3;
    std::string hitSound;
};

// The three gongs: 8, 10 and 12 inches, read by index 0..2 (catalogueEntry).
const std::array<GongDefinition, 3>& gongCatalogue();

}  // namespace tarvona
