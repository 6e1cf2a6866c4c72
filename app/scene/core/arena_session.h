#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/l10n/core/arena_session_fields.h"
#include "app/scene/core/arena_shot.h"
#include "engine/core/json.h"
#include "engine/core/local_date_time.h"

namespace tarvona {

// Whether a text can be a session id and so the name of its history file:
// lower-case letters, digits, "_" and "-", at least one.
bool isValidArenaSessionId(std::string_view id);

// The Polish label of one of the nine outcome keys ("duel_win" …); none for any other text.
std::optional<std::string> arenaOutcomeLabel(std::string_view outcome);

// The record of one run of an animated scene: what a scene model's snapshot
// gives, what the scene's history stores one file per session, and what the
// statistics and session views read. Immutable; the statistics and the Polish
// result lines are computed on every call.
class ArenaSession : public l10n::ArenaSessionFields {
public:
    // Every field by name; modeLabel, outcome, sessionSettings and course may be left out:
    //   ArenaSession({.id = ..., .sceneName = "Steel Arena", ..., .shots = shots})
    struct Fields {
        std::optional<Json> sessionSettings{};  // the game's settings and extras (an object)
        std::optional<std::string> outcome{};   // one of the outcome keys
        std::optional<Json> course{};           // a course record (an object)
        std::string id{};
        std::string sceneName{};
        std::optional<std::string> modeLabel{};  // none: "Wahadło" when moving, else "Statyczne"
        std::string scoringMode{};
        int goalCount = 0;
        LocalDateTime startedAt{};
        bool moving = false;
        std::string status{};  // "active", "interrupted" or "complete"
        double duration = 0;
        std::vector<ArenaShot> shots{};
    };

    explicit ArenaSession(Fields fields);

    const std::optional<std::string>& outcome() const { return _outcome; }
    const std::optional<Json>& course() const { return _course; }
    const std::string& id() const { return _id; }
    const std::string& sceneName() const { return _sceneName; }
    const LocalDateTime& startedAt() const { return _startedAt; }
    bool moving() const { return _moving; }
    const std::string& status() const { return _status; }
    double duration() const { return _duration; }
    const std::vector<ArenaShot>& shots() const { return _shots; }

    // Keys in the stored order: "version" 1 first, then "course", "outcome" and
    // "sessionSettings" only when present.
    Json toJson() const;
    // The validating reader: throws ArenaSessionFormatError with the Polish text
    // of the first rule broken, or ArenaRecordTypeError for a value of the wrong
    // type (a "startedAt" that is not a local date and time included).
    static ArenaSession fromJson(const Json& object);

    // What the session translators read.
    std::string scoringMode() const override { return _scoringMode; }
    int goalCount() const override { return _goalCount; }
    int shotCount() const override { return static_cast<int>(_shots.size()); }
    int hits() const override;
    int noShootCount() const override;
    int totalPoints() const override;
    const Json* sessionSettings() const override { return _sessionSettings ? &*_sessionSettings : nullptr; }
    std::string modeLabel() const override { return _modeLabel; }
    std::optional<std::string> outcomeLabel() const override;
    std::string resultSummary() const override;
    std::string sourceLabel() const override;

    // Worth saving: shots, an outcome or a course, or the encounters of a walk
    // or the stages of a challenge.
    bool hasResults() const;
    // Shots without a target (no-shoot shots among them).
    int misses() const;
    // The splits present, in shot order, and their minimum, mean and maximum.
    std::vector<double> splits() const;
    std::optional<double> bestSplit() const;
    std::optional<double> averageSplit() const;
    std::optional<double> longestSplit() const;
    std::optional<double> firstShot() const;
    // The shots with both x and y, their centre, the largest distance between two
    // of them and their root mean square distance from the centre; spread and RMS
    // need two shots.
    std::vector<ArenaShot> group() const;
    std::optional<double> groupX() const;
    std::optional<double> groupY() const;
    std::optional<double> groupSpread() const;
    std::optional<double> groupRms() const;
    // Scored on rings.
    bool precision() const { return _scoringMode == "rings"; }
    // The Polish score line of the scoring mode, without the outcome.
    std::string scoreSummary() const;

    friend bool operator==(const ArenaSession& a, const ArenaSession& b);

private:
    std::optional<Json> _sessionSettings;
    std::optional<std::string> _outcome;
    std::optional<Json> _course;
    std::string _id;
    std::string _sceneName;
    std::string _modeLabel;
    std::string _scoringMode;
    int _goalCount;
    LocalDateTime _startedAt;
    bool _moving;
    std::string _status;
    double _duration;
    std::vector<ArenaShot> _shots;
};

}  // namespace tarvona
