#pragma once

#include <vector>

#include "app/main/panel_section_card.h"

namespace tarvona {

class TrainerHome;

// The records cards that the history section shows below its session history
// card, in order, from the home's values now: the profiles and library, the
// coach on the newest run (only with a history), the local ranking, the
// running session ("Ostatnia sesja"), the progress of the 12 newest runs (only
// with a history) and the running session's shots, newest first. Each press
// goes to the home's operation. Main thread only.
std::vector<PanelSectionCard> recordsSectionCards(TrainerHome& home);

}  // namespace tarvona
