/*
 * Derives the shown targets from a run's state without changing that state. In "standard" and
 * "hideOnHit" modes the whole list is the starting point, and hits and time windows take targets
 * away. In the other modes the active reactive set is the starting point, and
 * initialReactiveTargets computes the opening value of such a set. Both mode-dependent functions
 * compare the same mode strings, so a new mode has to be handled in each.
 */
#include "app/stage/core/run_target_sets.h"

#include "app/stage/core/catalogue_entry.h"

namespace tarvona {

namespace {

// Both ends count: a target that appears at 2 s with 3 s of exposure is shown at exactly 2.0 and
// at exactly 5.0.
bool insideTimeWindow(const StageTargetInstance& target, double t) {
    return target.appearAtSeconds <= t && t <= target.appearAtSeconds + target.exposureSeconds;
}

}  // namespace

std::vector<int> visibleTargetIndexesForElapsed(const RunTargetState& state,
                                               const std::vector<StageTargetInstance>& targets, double t) {
    const int count = int(targets.size());
    // Any text other than these two modes takes the reactive path, which shows only
    // activeReactiveTargets.
    const bool standard = state.reactionMode == "standard";
    const bool hideOnHit = state.reactionMode == "hideOnHit";
    const auto cleared = [&](int index) { return state.clearedTargets.contains(index); };
    // Before a run is armed the first target stands in for an empty set.
    const auto orFirstWhenIdle = [&](std::vector<int> shown, bool idle) {
        // Index 0 is added even when it is cleared or outside its time window; each caller decides
        // what counts as idle.
        if (shown.empty() && idle && count > 0) shown.push_back(0);
        return shown;
    };

    // Nothing is shown while an auto-repeat stage starts or waits between repeats.
    if (state.autoRepeat && !state.live) return orFirstWhenIdle({}, !state.running);

    std::vector<int> shown;
    if (standard) {
        for (int index = 0; index < count; ++index) {
            if (cleared(index)) continue;
            if (state.timedTargets && !insideTimeWindow(targets[std::size_t(index)], t)) continue;
            shown.push_back(index);
        }
        // Without timed targets an idle stage whose targets are all cleared stays empty; the first
        // target returns only for timed ones.
        return state.timedTargets ? orFirstWhenIdle(std::move(shown), !state.running) : shown;
    }

    std::vector<int> candidates;
    if (hideOnHit) {
        for (int index = 0; index < count; ++index) candidates.push_back(index);
    } else {
        // The set iterates in ascending order, so the result is in list order here too.
        candidates.assign(state.activeReactiveTargets.begin(), state.activeReactiveTargets.end());
    }
    for (const int index : candidates) {
        // The range test must precede the window test below, which indexes targets.
        if (cleared(index) || index < 0 || index >= count) continue;
        // Time windows apply here only to "hideOnHit"; an active reactive target ignores its own
        // window.
        if (hideOnHit && state.timedTargets && !insideTimeWindow(targets[std::size_t(index)], t)) continue;
        shown.push_back(index);
    }
    // Once shots exist, a stopped run with nothing left to show stays empty.
    return orFirstWhenIdle(std::move(shown), !state.running && !state.hasShots);
}

bool targetIndexIsHardObstacle(std::int64_t index, const std::vector<StageTargetInstance>& targets,
                               const std::vector<TargetTypeDefinition>& targetTypes) {
    if (index < 0 || index >= std::int64_t(targets.size())) return true;
    return catalogueEntry(targetTypes, targets[std::size_t(index)].targetTypeIndex).isObstacleOnly();
}

std::set<int> initialReactiveTargets(const std::string& reactionMode,
                                     const std::vector<StageTargetInstance>& targets,
                                     const std::vector<TargetTypeDefinition>& targetTypes) {
    if (reactionMode == "standard" || targets.empty()) return {};
    const int count = int(targets.size());
    if (reactionMode == "hideOnHit") {
        std::set<int> all;
        for (int index = 0; index < count; ++index) all.insert(index);
        return all;
    }
    // With an obstacle at 0 and ordinary targets at 1 and 2, the result is {1}.
    for (int index = 0; index < count; ++index) {
        if (!targetIndexIsHardObstacle(index, targets, targetTypes)) return {index};
    }
    return {0};
}

}  // namespace tarvona
