/*
 * Runs a clay shoot on the base model's clock. advance moves the clock, launches the clays that
 * are due, fires for the demonstration and ends the run; shoot records shots and may end it too.
 * Flights are not stepped: position, hit and escape follow from a clay's launch time, its hitTime
 * and elapsed(). Clays are only appended until reset, because a clay's index is also its place in
 * the vector.
 */
#include "app/clay_range/clay_model.h"

#include <algorithm>
#include <cmath>

#include "app/stage/core/enum_names.h"
#include "engine/core/checked_convert.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

// Clays flying longer than this are shot by the demonstration.
constexpr double demonstrationAim = 0.65;
// Seconds a finished demonstration stays on screen before advance starts it again.
constexpr double demonstrationRestart = 3.0;
// Rounding of the clock may leave a run one step short of its end; within this it has ended.
constexpr double endTolerance = 1e-9;

}  // namespace

ClayModel::ClayModel(ClaySettings settings, std::optional<std::uint64_t> seed, QObject* parent)
    : ArenaModel(parent), settings(settings), random(seed ? *seed : SeededRandom::entropySeed()) {
    // Read once, here: changing settings.direction later does not switch motion. With motion off,
    // _launch treats a random direction as away.
    motion = settings.direction == ClayDirection::random;
}

void ClayModel::reset(const ArenaResetOptions& options) {
    // The run's own state goes first, so anything the base reset triggers finds no clays of the
    // old run.
    clays.clear();
    nextLaunch = firstLaunch;
    outcome.reset();
    ArenaModel::reset(options);
}

bool ClayModel::running() const { return !awaitSignal && ready() && !finishedAt; }

bool ClayModel::allLaunched() const {
    return settings.mode == ClaySessionMode::targets && launched() >= settings.count;
}

double ClayModel::lastResolution() const {
    // Without clays the result is 0.
    double last = 0;
    for (const auto& clay : clays) last = std::max(last, clay->resolvedAt());
    return last;
}

int ClayModel::cleared() const {
    return static_cast<int>(std::count_if(clays.begin(), clays.end(), [](const auto& clay) { return clay->isHit(); }));
}

int ClayModel::escaped() const {
    const double e = elapsed();
    return static_cast<int>(
        std::count_if(clays.begin(), clays.end(), [e](const auto& clay) { return clay->escaped(e); }));
}

// One frame ---------------------------------------------------------------------

void ClayModel::advance(Size size, double dt) {
    // The negated comparison also refuses NaN, along with zero and negative steps.
    if (paused || !(dt > 0) || !std::isfinite(dt)) return;
    if (!running()) {
        // The clock goes on outside a run too, since the pruning of effects and the
        // demonstration's restart are timed by it.
        clock += dt;
        pruneEffects();
        if (demonstration && finishedAt && clock - *finishedAt > demonstrationRestart) {
            reset({.demonstration = true});
        }
        notifyListeners();
        return;
    }

    // No frame runs past the run's end, so the end falls on its exact moment.
    if (settings.mode == ClaySessionMode::time) {
        // With a 60 s limit and 59.99 s elapsed, a step of 0.016 is cut to 0.01. The inner maximum
        // keeps a limit lowered in mid-run from turning the clock back.
        dt = std::min(dt, std::max(0.0, timeLimit() - elapsed()));
    } else if (allLaunched()) {
        dt = std::min(dt, std::max(0.0, lastResolution() - elapsed()));
    }
    clock += dt;

    // A long step may cover several launches. Each clay gets its planned time, not the frame's: a
    // step from 0.60 to 0.70 launches at 0.65, and that clay has already flown 0.05 s. Intervals
    // must be above zero, or nextLaunch would not move on.
    while (nextLaunch <= elapsed() && !(settings.mode == ClaySessionMode::time && nextLaunch >= timeLimit()) &&
           !allLaunched()) {
        _launch(nextLaunch);
        nextLaunch += settings.randomDelay
                          ? settings.minInterval + random.nextDouble() * (settings.maxInterval - settings.minInterval)
                          : settings.interval;
    }
    pruneEffects();

    if (demonstration) {
        // The copied pointers stay usable if clays grows while shoot notifies listeners, but the
        // clays themselves must live until the loop ends.
        std::vector<const FlyingClay*> flying;
        for (const auto& clay : clays) flying.push_back(clay.get());
        const double e = elapsed();
        for (const FlyingClay* clay : flying) {
            if (!clay->active(e) || !(clay->flightTime(e) > demonstrationAim)) continue;
            const Point at = clay->position(size, e);
            // position gives fractions of the scene, while shoot takes scene coordinates.
            shoot({at.x * size.width, at.y * size.height}, size, {.automatic = true});
        }
    }

    // A demonstration shot above may have ended the run already; finishing again would overwrite
    // its outcome.
    if (!finishedAt) {
        if (settings.mode == ClaySessionMode::time && elapsed() >= timeLimit() - endTolerance) {
            // The clock is set to the exact limit before _finish copies it, which removes the
            // rounding that the tolerance let through.
            clock = runStart + readyDelay + timeLimit();
            _finish("time_limit");
        } else {
            finishTargetsRun();
        }
    }
    notifyListeners();
}

void ClayModel::finishTargetsRun() {
    // Also turns away the time and shots modes, for which allLaunched is false.
    if (!allLaunched()) return;
    const double last = lastResolution();
    const double e = elapsed();
    const bool everyClayDone = e >= last - endTolerance;
    // A count lowered below the clays in the air ends the run when enough are resolved.
    if (!everyClayDone && resolved() < settings.count) return;
    // With the count lowered from 10 to 6, eight clays launched and six resolved, the run ends at
    // the present moment although two still fly.
    clock = runStart + readyDelay + (everyClayDone ? last : e);
    _finish("target_limit");
}

void ClayModel::_launch(double at) {
    static constexpr ClayDirection drawn[] = {ClayDirection::left, ClayDirection::right, ClayDirection::away};
    const int perLaunch = settings.pairs ? 2 : 1;
    // Only a targets run limits the launch: with pairs, a count of 5 and four launched, the last
    // launch throws one clay. In the other modes 2 leaves a pair whole.
    const int remaining = settings.mode == ClaySessionMode::targets ? settings.count - launched() : 2;
    const int count = std::min(perLaunch, std::max(0, remaining));
    for (int i = 0; i < count; ++i) {
        ClayDirection direction = settings.direction == ClayDirection::random ? ClayDirection::away : settings.direction;
        // The draws come in a fixed order: direction, spread, rise, then whatever createClay
        // draws, with the random delay after the whole launch. Reordering them changes the run a
        // given seed produces.
        if (motion) direction = drawn[random.nextBelow(3)];
        double drift = direction == ClayDirection::left ? -0.17 : direction == ClayDirection::right ? 0.17 : 0.0;
        // A clay to the right gets a drift from 0.136 to just under 0.1955. One flying away keeps
        // 0 but still uses up a draw.
        if (motion) drift *= 0.8 + 0.35 * random.nextDouble();
        // Parts the two clays of a pair, which would otherwise share a path when motion is off and
        // both fly away: they get -0.025 and 0.025.
        if (settings.pairs) drift += i == 0 ? -0.025 : 0.025;
        double lift = direction == ClayDirection::away ? 0.55 : 0.49;
        if (motion) lift += 0.055 * random.nextDouble();
        lift += 0.015 * i;
        // launched() is read before the clay is added, so the index equals its place in clays;
        // shoot relies on this.
        clays.push_back(createClay(launched(), at, lift, settings.speed, drift));
    }
}

std::unique_ptr<FlyingClay> ClayModel::createClay(int index, double launchTime, double lift, double speed,
                                                  double drift) {
    return std::make_unique<FlyingClay>(index, launchTime, drift, lift, speed);
}

void ClayModel::_finish(const char* reason) {
    outcome = reason;
    // Copies the clock as it stands, so a caller that corrects the end time must do so first.
    finishedAt = clock;
}

// Shots ---------------------------------------------------------------------------

std::optional<int> ClayModel::targetAt(Point point, Size size) const {
    if (refusesShots()) return std::nullopt;
    const double e = elapsed();
    const double scale = clayScale();
    for (auto clay = clays.rbegin(); clay != clays.rend(); ++clay) {
        if ((*clay)->contains(point, size, e, scale)) return (*clay)->index;
    }
    return std::nullopt;
}

std::optional<int> ClayModel::shoot(Point point, Size size, const ArenaShotOptions& options) {
    // During a demonstration only automatic shots count, and outside one only the shooter's.
    // Points that are not finite leave no record.
    if (refusesShots() || options.automatic != demonstration || !std::isfinite(point.x) || !std::isfinite(point.y)) {
        return std::nullopt;
    }
    const std::optional<int> target = targetAt(point, size);
    const double e = elapsed();
    ArenaShot shot = nextShot(target, options);
    shot.points = target ? 1 : 0;
    if (target) {
        FlyingClay& clay = *clays[static_cast<std::size_t>(*target)];
        // Must be set before the end tests below, which count the hit clay through resolved().
        clay.hitTime = e;
        // Measured from the clay's own launch: launched at 0.65 and hit at 1.90 gives 1.25 s.
        shot.reactionTime = e - clay.launchTime;
    }
    // Misses are stored as well and use up the shot limit.
    shots.push_back(std::move(shot));
    effects.push_back({clock, target.has_value(), point});

    if (settings.mode == ClaySessionMode::shots && static_cast<int>(shots.size()) >= settings.count) {
        _finish("shot_limit");
    } else if (allLaunched() && resolved() >= settings.count) {
        _finish("target_limit");
    }
    notifyListeners();
    return target;
}

// Records and display -----------------------------------------------------------------

ArenaSession ClayModel::snapshot(const ArenaSnapshotOptions& options) const {
    ArenaSession::Fields fields = snapshotFields(options);
    // The record's goal is the number of clays thrown, not the configured limit that goalCount()
    // returns.
    fields.goalCount = launched();
    fields.outcome = outcome;
    Json extra = settings.toJson();
    // Counted once, so the figures agree: ten launched, six hit and three escaped give nine
    // resolved and one pending.
    const int escapedNow = escaped();
    extra["randomTrajectory"] = motion;
    extra["launched"] = launched();
    extra["escaped"] = escapedNow;
    extra["resolved"] = cleared() + escapedNow;
    extra["pending"] = launched() - cleared() - escapedNow;
    extra["targetScale"] = targetScale;
    fields.sessionSettings = std::move(extra);
    return ArenaSession(std::move(fields));
}

std::string ClayModel::sceneName() const { return "Rzutki — Clay Range"; }
std::string ClayModel::scoringMode() const { return "clays"; }

int ClayModel::goalCount() const {
    // A part of a second counts as a whole one: a limit of 30.6 s gives 31.
    if (settings.mode == ClaySessionMode::time) return clampTruncate<int>(std::ceil(timeLimit()));
    return settings.count;
}

std::string ClayModel::modeLabel() const {
    // motion decides the label, as it decides the flight, even when settings.direction names a
    // fixed direction.
    const std::string direction = motion ? "losowy tor" : std::string(enumName(clayDirectionNames, settings.direction));
    const std::string schedule =
        settings.randomDelay ? "losowe odstępy" : "co " + shortestDecimalText(settings.interval) + " s";
    return settings.label() + " / " + (settings.pairs ? "dublet" : "pojedyncze") + " / " + direction + " / " +
           schedule;
}

std::string ClayModel::hudLabel() const { return "Strzały / trafione"; }
std::string ClayModel::hudResult() const { return std::to_string(cleared()); }

int ClayModel::progress() const {
    switch (settings.mode) {
        // Only full seconds count: 12.9 s elapsed shows 12.
        case ClaySessionMode::time: return clampTruncate<int>(std::floor(elapsed()));
        case ClaySessionMode::shots: return static_cast<int>(shots.size());
        case ClaySessionMode::targets: break;
    }
    return resolved();
}

double ClayModel::progressFraction() const {
    // The bounds keep the fraction valid outside the run, such as when the limit is lowered below
    // the elapsed time.
    if (settings.mode == ClaySessionMode::time) return std::clamp(elapsed() / timeLimit(), 0.0, 1.0);
    return ArenaModel::progressFraction();
}

std::string ClayModel::progressGoalLabel() const {
    if (settings.mode == ClaySessionMode::time) return "/ " + std::to_string(clampRound<long long>(timeLimit())) + " s";
    return ArenaModel::progressGoalLabel();
}

std::string ClayModel::progressLabel() const {
    switch (settings.mode) {
        case ClaySessionMode::time: return "CZAS";
        case ClaySessionMode::shots: return "STRZAŁY";
        case ClaySessionMode::targets: break;
    }
    return "RZUTKI";
}

bool ClayModel::continuousProgress() const { return settings.mode == ClaySessionMode::time; }

}  // namespace tarvona
