/*
 * Computes the figures and Polish text lines of a session from its shots and settings. Nothing is
 * cached: the constructor only moves the fields in, and the statistics walk the shots again on
 * request. The split figures build on splits(), the group figures on group(), and the result line
 * joins the outcome label to the score line of the scoring mode. Averages, extremes and distances
 * without enough shots come back empty, not as 0.
 */
#include "app/scene/core/arena_session.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <set>

#include "app/l10n/core/session_translations.h"

namespace tarvona {

namespace {

std::optional<double> mean(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

std::string number(long long value) { return std::to_string(value); }

}  // namespace

// Also the test for a known outcome: the session reader refuses a key that gets no label here, so
// removing an entry makes stored sessions with it unreadable.
std::optional<std::string> arenaOutcomeLabel(std::string_view outcome) {
    static const struct {
        std::string_view key;
        const char* label;
    } labels[] = {
        {"time_limit", "SESJA UKOŃCZONA — limit czasu"},
        {"round_limit", "SESJA UKOŃCZONA — komplet rund"},
        {"shot_limit", "SESJA UKOŃCZONA — limit strzałów"},
        {"duel_win", "WYGRANA — Twój tor ukończony pierwszy"},
        {"duel_loss", "PRZEGRANA — rywal ukończył pierwszy"},
        {"targets_cleared", "KOMPLET CELÓW"},
        {"target_limit", "SESJA UKOŃCZONA — limit rzutek"},
        {"survived", "WYGRANA — spacer ukończony"},
        {"reached_player", "PRZEGRANA — przeciwnik dotarł do gracza"},
    };
    for (const auto& entry : labels) {
        if (entry.key == outcome) return entry.label;
    }
    return std::nullopt;
}

ArenaSession::ArenaSession(Fields fields)
    : _sessionSettings(std::move(fields.sessionSettings)),
      _outcome(std::move(fields.outcome)),
      _course(std::move(fields.course)),
      _id(std::move(fields.id)),
      _sceneName(std::move(fields.sceneName)),
      _modeLabel(fields.modeLabel ? std::move(*fields.modeLabel)
                 : fields.moving  ? "Wahadło"
                                  : "Statyczne"),
      _scoringMode(std::move(fields.scoringMode)),
      _goalCount(fields.goalCount),
      _startedAt(fields.startedAt),
      _moving(fields.moving),
      _status(std::move(fields.status)),
      _duration(fields.duration),
      _shots(std::move(fields.shots)) {}

bool operator==(const ArenaSession& a, const ArenaSession& b) {
    return a._sessionSettings == b._sessionSettings && a._outcome == b._outcome && a._course == b._course &&
           a._id == b._id && a._sceneName == b._sceneName && a._modeLabel == b._modeLabel &&
           a._scoringMode == b._scoringMode && a._goalCount == b._goalCount && a._startedAt == b._startedAt &&
           a._moving == b._moving && a._status == b._status && a._duration == b._duration && a._shots == b._shots;
}

// Tests whether a target is present, not its value, so target 0 is a hit.
int ArenaSession::hits() const {
    return static_cast<int>(std::count_if(_shots.begin(), _shots.end(), [](const ArenaShot& s) { return s.target; }));
}

int ArenaSession::misses() const { return shotCount() - hits(); }

int ArenaSession::noShootCount() const {
    return static_cast<int>(std::count_if(_shots.begin(), _shots.end(), [](const ArenaShot& s) { return s.noShoot; }));
}

// A no-shoot costs 10 points: shots of 10 and 9 plus one no-shoot give 9, and the total may fall
// below 0. The sum runs in long long and is clamped, so the result fits an int.
int ArenaSession::totalPoints() const {
    long long total = 0;
    for (const ArenaShot& shot : _shots) total += shot.points.value_or(0) - (shot.noShoot ? 10 : 0);
    return static_cast<int>(
        std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool ArenaSession::hasResults() const {
    if (!_shots.empty() || _outcome || _course) return true;
    // These two modes can have something worth keeping without a shot, so a non-empty list in the
    // settings is enough.
    if (_scoringMode == "patrol") return l10n::sessionSettingsListSize(sessionSettings(), "encounters") > 0;
    if (_scoringMode == "challenge") return l10n::sessionSettingsListSize(sessionSettings(), "stages") > 0;
    return false;
}

// In a record accepted by the reader only the first shot lacks a split, so 5 shots give 4 values.
std::vector<double> ArenaSession::splits() const {
    std::vector<double> result;
    for (const ArenaShot& shot : _shots) {
        if (shot.split) result.push_back(*shot.split);
    }
    return result;
}

std::optional<double> ArenaSession::bestSplit() const {
    const auto all = splits();
    if (all.empty()) return std::nullopt;
    return *std::min_element(all.begin(), all.end());
}

std::optional<double> ArenaSession::averageSplit() const { return mean(splits()); }

std::optional<double> ArenaSession::longestSplit() const {
    const auto all = splits();
    if (all.empty()) return std::nullopt;
    return *std::max_element(all.begin(), all.end());
}

std::optional<double> ArenaSession::firstShot() const {
    if (_shots.empty()) return std::nullopt;
    return _shots.front().time;
}

std::vector<ArenaShot> ArenaSession::group() const {
    std::vector<ArenaShot> result;
    std::copy_if(_shots.begin(), _shots.end(), std::back_inserter(result),
                 [](const ArenaShot& s) { return s.x && s.y; });
    return result;
}

std::optional<double> ArenaSession::groupX() const {
    std::vector<double> xs;
    for (const ArenaShot& shot : group()) xs.push_back(*shot.x);
    return mean(xs);
}

std::optional<double> ArenaSession::groupY() const {
    std::vector<double> ys;
    for (const ArenaShot& shot : group()) ys.push_back(*shot.y);
    return mean(ys);
}

// Compares every pair, so the work grows with the square of the shot count. For (0, 0), (3, 4) and
// (0, 1) the distances are 5, 1 and about 4.24, so the spread is 5.
std::optional<double> ArenaSession::groupSpread() const {
    const auto shots = group();
    if (shots.size() < 2) return std::nullopt;
    double widest = 0;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        for (std::size_t j = i + 1; j < shots.size(); ++j) {
            widest = std::max(widest, std::hypot(*shots[i].x - *shots[j].x, *shots[i].y - *shots[j].y));
        }
    }
    return widest;
}

std::optional<double> ArenaSession::groupRms() const {
    const auto shots = group();
    if (shots.size() < 2) return std::nullopt;
    // Both centres exist here, since groupX() and groupY() average the same shots and there are at
    // least two. Shots at (0, 0) and (6, 8) have the centre (3, 4) and each lie 5 from it, so the
    // RMS is 5.
    const double cx = *groupX();
    const double cy = *groupY();
    double sum = 0;
    for (const ArenaShot& shot : shots) {
        const double dx = *shot.x - cx;
        const double dy = *shot.y - cy;
        sum += dx * dx + dy * dy;
    }
    return std::sqrt(sum / static_cast<double>(shots.size()));
}

std::optional<std::string> ArenaSession::outcomeLabel() const {
    return _outcome ? arenaOutcomeLabel(*_outcome) : std::nullopt;
}

std::string ArenaSession::scoreSummary() const {
    const std::string h = number(hits());
    const std::string g = number(_goalCount);
    const std::string s = number(shotCount());
    const std::string p = number(totalPoints());
    const std::string n = number(noShootCount());
    const Json* settings = sessionSettings();
    // A goal counts for 5 points here: 4 hits of 6 with 17 points give "4/6 celów • 17/30 pkt".
    // 5LL keeps the product from overflowing an int.
    if (_scoringMode == "challenge") return h + "/" + g + " celów • " + p + "/" + number(5LL * _goalCount) + " pkt";
    if (_scoringMode == "duel")
        return h + "/" + g + " celów • rywal " + number(l10n::sessionSettingsInteger(settings, "rivalHits")) + "/6";
    if (_scoringMode == "clays")
        return h + "/" + g + " rzutek • " + s + " strzałów • odleciały " +
               number(l10n::sessionSettingsInteger(settings, "escaped"));
    if (_scoringMode == "patrol")
        return h + " trafień • " + s + " strzałów • " + p + " pkt • " +
               number(static_cast<long long>(l10n::sessionSettingsListSize(settings, "encounters"))) + " spotkań";
    // The goal count is shown only when the session has no settings.
    if (_scoringMode == "survival")
        return (settings ? h : h + "/" + g) + " przeciwników • " + s + " strzałów • " + p + " pkt • NO-SHOOT " + n;
    // This mode and "rings" set the shots fired against the goal count, not the hits.
    if (_scoringMode == "decision") return s + "/" + g + " strzałów • " + p + " pkt • NO-SHOOT " + n;
    if (_scoringMode == "rings") return s + "/" + g + " strzałów • " + p + " pkt";
    // Any other mode, "hit" among them, ends here.
    return h + "/" + g + " celów";
}

std::string ArenaSession::resultSummary() const {
    const auto label = outcomeLabel();
    return label ? *label + " • " + scoreSummary() : scoreSummary();
}

std::string ArenaSession::sourceLabel() const {
    if (_shots.empty()) return "brak strzałów";
    // The set drops repeats, so more than one entry means mixed sources; a single source other
    // than laser or demo reads as the mouse.
    std::set<std::string> sources;
    for (const ArenaShot& shot : _shots) sources.insert(shot.source);
    if (sources.size() > 1) return "mieszane";
    const std::string& source = *sources.begin();
    if (source == "laser") return "laser";
    if (source == "demo") return "demo";
    return "mysz";
}

}  // namespace tarvona
