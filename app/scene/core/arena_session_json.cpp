/*
 * Writes a session as JSON and reads it back under strict rules. fromJson() checks version and id
 * first, then parses all shots, checks them in order against their predecessors, then the duration
 * and the outcome, and only then fills the fields, so the first rule broken decides the error.
 * Rule breaks carry a Polish message, wrong types the key. An exception leaves no partly read
 * session behind. Some missing fields get defaults, and highestTarget() reads the raw object
 * because it runs before those are set.
 */
#include <cmath>
#include <string_view>

#include "app/scene/core/arena_json_values.h"
#include "app/scene/core/arena_record_error.h"
#include "app/scene/core/arena_session.h"

namespace tarvona {

namespace {

// Slack in the unit of the shot times, for differences that do not come out exact in floating
// point; 1.9 - 1.2 need not equal a stored 0.7.
constexpr double timeTolerance = 0.000001;

// The highest target index a shot of the session may carry: 8 for the field
// challenge, 5 for other challenges, one less than the goal count for clays
// (a missing goal count counts as 0), 5 for every other mode.
long long highestTarget(const Json& session) {
    const Json* mode = arena_json::present(session, "scoringMode");
    // A mode that is not text passes as "hit" only for this limit; readText() in fromJson()
    // rejects it later.
    const std::string scoringMode = mode && mode->is_string() ? mode->get<std::string>() : "hit";
    if (scoringMode == "challenge") {
        const Json* settings = arena_json::present(session, "sessionSettings");
        const Json* challenge =
            settings && settings->is_object() ? arena_json::present(*settings, "challenge") : nullptr;
        return challenge && *challenge == "field" ? 8 : 5;
    }
    if (scoringMode == "clays") {
        const Json* goal = arena_json::present(session, "goalCount");
        // With a goal of 10 the limit is 9; with 0 it is -1, so no target can pass.
        return (goal ? arena_json::truncated(*goal, "goalCount") : 0) - 1LL;
    }
    return 5;
}

bool finiteAtLeastZero(double value) { return std::isfinite(value) && value >= 0; }

// The shot rules, for the shot at `index` with its predecessor.
bool isValidShot(const ArenaShot& shot, std::size_t index, const ArenaShot* previous, long long maxTarget) {
    if (shot.noShoot && (shot.target || shot.points.value_or(0) != 0)) return false;
    // A time of NaN gets through this comparison and is refused by the finite check further down.
    if (shot.reactionTime && (!finiteAtLeastZero(*shot.reactionTime) || *shot.reactionTime > shot.time + timeTolerance))
        return false;
    if (shot.x.has_value() != shot.y.has_value()) return false;
    if (shot.x && (!std::isfinite(*shot.x) || !std::isfinite(*shot.y))) return false;
    if (shot.points && (*shot.points < 0 || *shot.points > 10)) return false;
    if (!finiteAtLeastZero(shot.time) || shot.number != static_cast<long long>(index) + 1) return false;
    if (shot.target && (*shot.target < 0 || *shot.target > maxTarget)) return false;
    // Only the first shot goes without a split. Later ones must match the gap: times 1.2 and 1.9
    // accept 0.7 and refuse 0.71, and as a split is at least 0, time cannot run backwards beyond
    // the tolerance.
    if (!previous) return !shot.split;
    return shot.split && finiteAtLeastZero(*shot.split) &&
           std::abs(*shot.split - (shot.time - previous->time)) <= timeTolerance;
}

std::optional<Json> readObject(const Json& session, const char* key) {
    const Json* value = arena_json::present(session, key);
    if (!value) return std::nullopt;
    if (!value->is_object()) throw ArenaRecordTypeError(key);
    return *value;
}

// The fallback covers only an absent or null key; a value of another type still throws.
std::string readText(const Json& session, const char* key, const char* fallback) {
    const Json* value = arena_json::present(session, key);
    return value ? arena_json::text(*value, key) : fallback;
}

LocalDateTime readStartedAt(const Json& session) {
    const auto read = readDateTimeText(arena_json::text(arena_json::required(session, "startedAt"), "startedAt"));
    // The start is stored as local time; a text with a zone is not this record's.
    if (!read || read->zoneOffsetMinutes) throw ArenaRecordTypeError("startedAt");
    return read->dateTime;
}

}  // namespace

bool isValidArenaSessionId(std::string_view id) {
    if (id.empty()) return false;
    for (const char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '_' || c == '-')) return false;
    }
    return true;
}

Json ArenaSession::toJson() const {
    Json json = Json::object();
    json["version"] = 1;
    // The optional keys are left out when empty, and present() reads an absent key as none, so
    // they come back the same.
    if (_course) json["course"] = *_course;
    if (_outcome) json["outcome"] = *_outcome;
    if (_sessionSettings) json["sessionSettings"] = *_sessionSettings;
    json["sceneName"] = _sceneName;
    json["goalCount"] = _goalCount;
    json["scoringMode"] = _scoringMode;
    json["modeLabel"] = _modeLabel;
    json["id"] = _id;
    json["startedAt"] = localDateTimeText(_startedAt, DateTimeFraction::milliseconds);
    json["moving"] = _moving;
    json["status"] = _status;
    json["duration"] = _duration;
    Json shots = Json::array();
    for (const ArenaShot& shot : _shots) shots.push_back(shot.toJson());
    json["shots"] = std::move(shots);
    return json;
}

ArenaSession ArenaSession::fromJson(const Json& object) {
    using namespace arena_json;
    if (!object.is_object()) throw ArenaRecordTypeError("session");
    const Json* version = present(object, "version");
    if (!version || *version != 1) throw ArenaSessionFormatError("Nieobsługiwana wersja sesji");
    const Json* id = present(object, "id");
    if (!id || !id->is_string() || !isValidArenaSessionId(id->get_ref<const std::string&>())) {
        throw ArenaSessionFormatError("Nieprawidłowy identyfikator sesji");
    }

    const Json& shotsJson = required(object, "shots");
    if (!shotsJson.is_array()) throw ArenaRecordTypeError("shots");
    std::vector<ArenaShot> shots;
    shots.reserve(shotsJson.size());
    for (const Json& shot : shotsJson) shots.push_back(ArenaShot::fromJson(shot));

    const long long maxTarget = highestTarget(object);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        if (!isValidShot(shots[i], i, i > 0 ? &shots[i - 1] : nullptr, maxTarget)) {
            throw ArenaSessionFormatError("Nieprawidłowy zapis strzałów");
        }
    }

    const Json* duration = present(object, "duration");
    // The comparison has no tolerance: a last shot at 12.5 needs a duration of at least 12.5.
    // back() is read only when there are shots.
    if (!duration || !duration->is_number() || !finiteAtLeastZero(duration->get<double>()) ||
        (!shots.empty() && duration->get<double>() < shots.back().time)) {
        throw ArenaSessionFormatError("Nieprawidłowy czas serii");
    }

    std::optional<std::string> outcome;
    if (const Json* value = present(object, "outcome")) {
        // Accepting only keys with a label means outcomeLabel() has text for each outcome read
        // from storage.
        if (!value->is_string() || !arenaOutcomeLabel(value->get_ref<const std::string&>())) {
            throw ArenaSessionFormatError("Nieprawidłowy wynik sceny");
        }
        outcome = value->get<std::string>();
    }

    Fields fields;
    fields.sessionSettings = readObject(object, "sessionSettings");
    fields.outcome = std::move(outcome);
    fields.course = readObject(object, "course");
    fields.id = id->get<std::string>();
    fields.sceneName = readText(object, "sceneName", "Steel Arena");
    // Left unset when missing, so the constructor derives the label from moving.
    if (const Json* label = present(object, "modeLabel")) fields.modeLabel = text(*label, "modeLabel");
    fields.scoringMode = readText(object, "scoringMode", "hit");
    const Json* goal = present(object, "goalCount");
    // A missing goal count becomes 6, and 6.9 is cut to 6.
    fields.goalCount = goal ? truncated(*goal, "goalCount") : 6;
    fields.startedAt = readStartedAt(object);
    fields.moving = flag(required(object, "moving"), "moving");
    fields.status = text(required(object, "status"), "status");
    fields.duration = duration->get<double>();
    fields.shots = std::move(shots);
    return ArenaSession(std::move(fields));
}

}  // namespace tarvona
