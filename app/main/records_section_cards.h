#pragma once

#include <vector>

class QWidget;

namespace tarvona {

class TrainerHome;

// The records cards that the history section shows below its session history
// card, in order, from the home's values now: the profiles and library, the
// coach on the newest run (only with a history), the local ranking, the progress
// of the 12 newest runs (only with a history) and the running session's shots,
// newest first. Each press goes to the home's operation; the home rebuilds the
// cards after every change. Main thread only.
std::vector<QWidget*> recordsSectionCards(TrainerHome& home, QWidget* parent);

}  // namespace tarvona
