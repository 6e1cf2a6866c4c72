#pragma once

#include <string>

#include "app/l10n/core/arena_session_fields.h"
#include "app/l10n/core/whole_match.h"

namespace tarvona::l10n {

// A whole number of a session's settings map; 0 when the map or the value is
// absent or the value is not a JSON integer.
long long sessionSettingsInteger(const Json* settings, const char* key);
// The length of a list of the settings map; 0 when it is absent or not a list.
std::size_t sessionSettingsListSize(const Json* settings, const char* key);

// The English score line of a session, by its scoring mode, numbers in plain
// decimal ("7/9 targets • 31/45 pts"); without the outcome.
std::wstring englishScoreLine(const ArenaSessionFields& session);

// The English of a mode label: each part between " / " through the table or a
// rule of its own ("tempo …", "rozmiar …", "3 rund", "limit: 10 strzałów" …);
// a part that nothing knows stays Polish.
std::wstring englishModeLabel(const std::wstring& modeLabel, const LiteralLookup& lookup);

}  // namespace tarvona::l10n
