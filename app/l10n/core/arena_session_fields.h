#pragma once

#include <optional>
#include <string>

#include "engine/core/json.h"

namespace tarvona::l10n {

// What the session translators read of a stored scene session (ArenaSession):
// its fields and computed getters. Texts are UTF-8.
class ArenaSessionFields {
public:
    virtual ~ArenaSessionFields() = default;

    // "challenge", "duel", "clays", "patrol", "survival", "decision", "rings" or another.
    virtual std::string scoringMode() const = 0;
    virtual int goalCount() const = 0;
    // The number of shots, of shots with a target, of no-shoot shots.
    virtual int shotCount() const = 0;
    virtual int hits() const = 0;
    virtual int noShootCount() const = 0;
    // The shots' points minus 10 for each no-shoot shot.
    virtual int totalPoints() const = 0;
    // The session's settings map ("rivalHits", "escaped", "encounters" …); nullptr without one.
    virtual const Json* sessionSettings() const = 0;
    // Parts joined by " / ".
    virtual std::string modeLabel() const = 0;
    // The Polish label of the session's outcome; nothing without one.
    virtual std::optional<std::string> outcomeLabel() const = 0;
    // The Polish result line: the outcome label and " • " when there is one, then the score.
    virtual std::string resultSummary() const = 0;
    // "brak strzałów", "mieszane", "laser", "demo" or "mysz".
    virtual std::string sourceLabel() const = 0;
};

}  // namespace tarvona::l10n
