#pragma once

#include <memory>
#include <vector>

#include "app/scene/core/arena_session.h"

namespace tarvona {

// The duel rival's seconds per plate for the "adaptive" difficulty, read from
// the shooter's past duels (newest first): of the ten newest duels that were
// completed with at least six hits and no demonstration shot, the median time
// per plate (duration / 6; the upper middle value of an even count), 3 % slower,
// within 0.5..2.5 s. 1.1 s when no such duel has a usable duration.
double adaptiveRivalInterval(const std::vector<std::shared_ptr<const ArenaSession>>& sessions);

}  // namespace tarvona
