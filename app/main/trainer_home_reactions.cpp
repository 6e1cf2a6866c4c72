// How a reactive stage's targets answer shots and time: cleared, revealed in
// turn, escaping, and no-shoots or obstacles that pass after their exposure.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/stage/core/catalogue_entry.h"
#include "app/main/trainer_home.h"

namespace tarvona {

namespace {

constexpr const char* noShootFeature = "No-shoot / kary";

// Both modes show targets in turn, so stopping on a no-shoot shares the reveal rules of a plain
// sequence.
bool isReactiveSequence(const std::string& mode) { return mode == "sequence" || mode == "stopOnNoShoot"; }

}  // namespace

// Applies a scored shot to the targets. A target's own rules are tried first and may settle the
// hit alone; otherwise the stage's reaction and miss reaction decide. The index is -1 when the
// shot has no target.
void TrainerHome::_applyReactiveShotOutcome(const ShotInput& shot, const ShotScoreResult& result) {
    const std::string& reactionMode = _activeReactionMode();
    const std::string& missReaction = _activeMissReaction();
    const StageTargetInstance* target = _runTarget(shot);
    const int i = target ? int(*shot.stageTargetIndex) : -1;
    const TargetTypeDefinition* type = target ? &catalogueEntry(_targetTypes, target->targetTypeIndex) : nullptr;
    const double now = _elapsed();

    if (result.hit && !result.noShoot && result.name != "NO-SHOOT" && type && type->customRules) {
        const CustomTargetRules& rules = *type->customRules;
        // A target set to stay ends the matter here, so the stage's own mode does not clear it
        // either.
        if (rules.onHit == CustomHitAction::keep) return;
        // With hitsToHide at 3 the first two hits stop here and the third goes on. A target that
        // hides is cleared just below, while another action falls through to the stage's reaction.
        if (++_targetHitCounts[i] < rules.hitsToHide) return;
        if (rules.onHit == CustomHitAction::hide) {
            _clearedTargets.insert(i);
            if (isReactiveSequence(reactionMode)) _revealNextReactiveTarget(i, now);
            _visibleTargets = _visibleTargetIndexesForElapsed(now);
            return;
        }
    }
    // Placed after the custom rules, so that those work on a standard stage too.
    if (reactionMode == "standard" && missReaction == "none") return;
    // A shot stopped by an obstacle is neither a hit nor a miss here: no target is cleared and the
    // miss count stays.
    if (result.obstacle) return;

    if (result.hit) {
        if (!type) return;
        const bool noShootTarget = result.noShoot || type->kind == TargetKind::noShoot ||
                                   type->kind == TargetKind::noShootSenior;
        // The target stays in place and only the status reports the penalty. Without the feature
        // enabled, a no-shoot goes on to the mode rules below and is cleared like an ordinary
        // target.
        if (noShootTarget && hasEnabledFeature(_stageFeatures, noShootFeature)) {
            _statusText = QStringLiteral("kara no-shoot");
            return;
        }
        if (reactionMode == "hideOnHit" || isReactiveSequence(reactionMode)) {
            _clearedTargets.insert(i);
            _revealNextReactiveTarget(i, now);
            _statusText = QStringLiteral("trafiony - następny");
        }
    } else {
        ++_missCount;
        // Advancing on a miss comes before the penalty and the escape, so such a stage applies
        // neither. The set is ordered, so the target given up is the active one with the lowest
        // index.
        if (_selectedStage().advanceOnMiss && reactionMode == "sequence" && !_activeReactiveTargets.empty()) {
            const int first = *_activeReactiveTargets.begin();
            _clearedTargets.insert(first);
            _revealNextReactiveTarget(first, now);
            _statusText = QStringLiteral("pudło - następny strzał");
        } else if (missReaction == "penalty") {
            _score -= 1;
            _statusText = QStringLiteral("pudło %1: kara").arg(_missCount);
        } else if (missReaction == "escape") {
            // The target nearest to the missed shot escapes: it is cleared as if it had been hit,
            // without a change to the score here.
            if (const std::optional<int> nearest = _nearestVisibleTargetIndex(shot.position)) {
                _clearedTargets.insert(*nearest);
                _revealNextReactiveTarget(*nearest, now);
            }
            _statusText = QStringLiteral("cel uciekł");
        }
    }
    _visibleTargets = _visibleTargetIndexesForElapsed(now);
}

// Called with the run time to pass targets that must not or need not be shot. Ordinary targets are
// skipped, as they wait for a shot.
void TrainerHome::_advanceReactiveNoShootTargets(double t) {
    const std::string& reactionMode = _activeReactionMode();
    if (reactionMode == "standard" || reactionMode == "hideOnHit") return;
    // Revealing the next target replaces the active set, so walk a copy.
    const std::set<int> active = _activeReactiveTargets;
    for (int index : active) {
        if (_clearedTargets.contains(index) || index < 0 || index >= int(_stageTargets.size())) continue;
        const StageTargetInstance& target = _stageTargets[std::size_t(index)];
        const TargetTypeDefinition& type = catalogueEntry(_targetTypes, target.targetTypeIndex);
        const bool noShoot = type.isNoShootOnly();
        if (!noShoot && !type.isObstacleOnly()) continue;
        // Keeps the exposure between 1 and 4 seconds: 0.5 becomes 1 and 10 becomes 4. NaN is
        // caught first because clamping would let it through, and the comparison below would then
        // never be true.
        const double exposure = std::isnan(target.exposureSeconds) ? 1.0 : std::clamp(target.exposureSeconds, 1.0, 4.0);
        const auto revealed = _revealTimes.find(index);
        const double revealTime = revealed == _revealTimes.end() ? t : revealed->second;
        // A target revealed at 5.0 with an exposure of 2 passes at the first call where t is 7.0
        // or more.
        if (t - revealTime >= exposure) {
            _clearedTargets.insert(index);
            _revealNextReactiveTarget(index, t);
            _statusText = QStringLiteral("cel pominięty");
        } else {
            _statusText = noShoot ? QStringLiteral("nie strzelaj") : QStringLiteral("przeszkoda");
        }
    }
}

void TrainerHome::_revealNextReactiveTarget(int index, double t) {
    // A limit of zero means no limit. Once the limit is reached the active set is emptied and no
    // further target is revealed.
    if (_shotLimit > 0 && _shotCount >= _shotLimit) {
        _activeReactiveTargets.clear();
        _revealTimes.clear();
        return;
    }
    if (_activeReactionMode() == "hideOnHit") return;
    // The first search looks for a target neither cleared nor active. If there is none, the round
    // is over: the cleared set, hit counts and reveal times are reset and the second search may
    // return any target but a hard obstacle, even the one just cleared.
    std::optional<int> next = _nextReactiveTargetIndex(index, false);
    if (!next) {
        _clearedTargets.clear();
        _targetHitCounts.clear();
        _activeReactiveTargets.clear();
        _revealTimes.clear();
        next = _nextReactiveTargetIndex(index, true);
    }
    // After the reset this happens only when the stage has no targets or all of them are hard
    // obstacles.
    if (!next) {
        _statusText = QStringLiteral("brak celu");
        return;
    }
    _targetHitCounts[*next] = 0;
    // Replaces the whole set, so one target is active at a time after a reveal.
    _activeReactiveTargets = {*next};
    _revealTimes[*next] = t;
    _speakCurrentStepInstruction();
}

// Walks once round the list, starting after the given index and ending on it. With three targets
// and index 2 the order is 0, 1, 2; index -1 also starts at 0. An empty list skips the loop, so
// there is no division by zero.
std::optional<int> TrainerHome::_nextReactiveTargetIndex(int index, bool allowActive) const {
    const int n = int(_stageTargets.size());
    for (int k = 1; k <= n; ++k) {
        const int candidate = int(((std::int64_t(index) + k) % n + n) % n);
        if (_clearedTargets.contains(candidate) || _targetIndexIsHardObstacle(candidate, _stageTargets)) continue;
        if (allowActive || !_activeReactiveTargets.contains(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<int> TrainerHome::_nearestVisibleTargetIndex(Point p) const {
    if (_visibleTargets.empty()) return std::nullopt;
    std::optional<int> nearest;
    double best = std::numeric_limits<double>::infinity();
    for (int index : _visibleTargets) {
        if (index < 0 || index >= int(_stageTargets.size())) continue;
        const Point at = _stageTargets[std::size_t(index)].position;
        const double distance = std::hypot(at.x - p.x, at.y - p.y);
        // The first valid target is taken whatever its distance, and a tie keeps the earlier one.
        if (!nearest || distance < best) {
            nearest = index;
            best = distance;
        }
    }
    // If every visible index is out of range, the first visible one is returned, so callers must
    // not assume it is valid for the target list.
    return nearest ? nearest : std::optional<int>(_visibleTargets.front());
}

}  // namespace tarvona
