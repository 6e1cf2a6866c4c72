#pragma once

#include <vector>

#include "app/main/panel_section_card.h"
#include "app/main/panel_section_id.h"

namespace tarvona {

class TrainerHome;

// The cards a panel section shows, in order, from the home's values now; the
// one place that says which cards each section holds. A section without cards
// of its own yet shows none. Main thread only.
std::vector<PanelSectionCard> panelSectionCards(PanelSectionId section, TrainerHome& home);

}  // namespace tarvona
