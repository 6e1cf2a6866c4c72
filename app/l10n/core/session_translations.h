#pragma once

#include <string>

#include "app/l10n/core/arena_session_fields.h"
#include "app/l10n/core/whole_match.h"

namespace tarvona::l10n {

// The English score line of a session, by its scoring mode, numbers in plain
// decimal ("7/9 targets • 31/45 pts"); without the outcome.
std::wstring englishScoreLine(const ArenaSessionFields& session);

// The English of a mode label: each part between " / " through the table or a
// rule of its own ("tempo …", "rozmiar …", "3 rund", "limit: 10 strzałów" …);
// a part that nothing knows stays Polish.
std::wstring englishModeLabel(const std::wstring& modeLabel, const LiteralLookup& lookup);

}  // namespace tarvona::l10n
