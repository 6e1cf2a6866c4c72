/*
 * Builds the fixed table of three gongs once, on the first call, and hands each caller a reference
 * to that same table.
 */
#include "app/stage/core/gong_definition.h"

namespace tarvona {

const std::array<GongDefinition, 3>& gongCatalogue() {
    static const std::array<GongDefinition, 3> gongs{{{"Gong 8\"", 8, 20.3, "metaliczny ping"},
                                                      {"Gong 10\"", 10, 25.4, "głęboki gong"},
                                                      {"Gong 12\"", 12, 30.5, "mocny steel hit"}}};
    return gongs;
}

}  // namespace tarvona
