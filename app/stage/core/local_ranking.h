#pragma once

#include <vector>

#include "app/stage/core/session_record.h"

namespace tarvona {

// The best record of each shooter (names compared exactly), best first: a higher
// score, then a higher hit factor; a shooter's record is replaced only by a
// strictly better one, so of two equal records the first met (the newer) stays,
// and shooters equal in both keep the order in which they first appear.
// sessions: newest first.
std::vector<SessionRecord> localRanking(const std::vector<SessionRecord>& sessions);

}  // namespace tarvona
