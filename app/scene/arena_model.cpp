/*
 * Runs a round of shooting at plates on a clock of its own that advance moves forward. The run's
 * start, each plate's hit and the finish are stored as readings of that clock, and positions,
 * rise, fall and elapsed time are computed from them on demand, so stopping the clock freezes the
 * scene. reset opens a run with a fresh session id, shoot records hits and misses and finishes the
 * run with the last plate, and snapshotFields turns the state into a record. Listeners are told of
 * changes until dispose.
 */
#include "app/scene/arena_model.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/checked_convert.h"

namespace tarvona {

// Tells apart sessions that start within the same microsecond; across program starts the time part
// of the id does that.
std::uint64_t arenaSessionCounter = 0;

namespace {

constexpr double riseSeconds = 0.65;
// Plate 5 begins to rise 0.45 s after the reveal starts and is up at 1.10 s, inside the 1.5 s that
// reset waits before shots count.
constexpr double riseStagger = 0.09;
constexpr double effectLifetime = 1.0;
constexpr double maximumLatency = 0.8;
constexpr double demonstrationInterval = 0.72;
constexpr double demonstrationRestart = 3.0;
// The demonstration's order of plates: the lower row, then the upper one.
constexpr int demonstrationOrder[ArenaModel::plateCount] = {0, 2, 4, 1, 3, 5};

int platesDown(const std::array<std::optional<double>, ArenaModel::plateCount>& hitTimes) {
    return static_cast<int>(
        std::count_if(hitTimes.begin(), hitTimes.end(), [](const auto& t) { return t.has_value(); }));
}

}  // namespace

ArenaModel::ArenaModel(QObject* parent) : QObject(parent) { startSession(); }

void ArenaModel::startSession() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    startedAt = localDateTimeAt(now);
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    sessionId = std::to_string(micros) + "_" + std::to_string(arenaSessionCounter++);
}

void ArenaModel::notifyListeners() {
    if (!_disposed) Q_EMIT changed();
}

void ArenaModel::dispose() { _disposed = true; }

// Time and state ------------------------------------------------------------

double ArenaModel::elapsed() const {
    if (awaitSignal) return 0;
    const double end = finishedAt.value_or(clock);
    // With the run started at 10, a delay of 1.5 and the clock at 14, this gives 2.5; during the
    // delay the difference is negative and reads as 0.
    return std::max(0.0, end - runStart - readyDelay);
}

bool ArenaModel::ready() const { return !awaitSignal && clock - runStart >= readyDelay; }

bool ArenaModel::refusesShots() const { return awaitSignal || !ready() || paused || finishedAt.has_value(); }

void ArenaModel::pruneEffects() {
    std::erase_if(effects, [this](const ArenaHitEffect& effect) { return clock - effect.at > effectLifetime; });
}

void ArenaModel::reset(const ArenaResetOptions& options) {
    if (options.demonstration) demonstration = *options.demonstration;
    if (options.motion) motion = *options.motion;
    awaitSignal = options.awaitSignal;
    paused = false;
    readyDelay = 1.5;
    // The clock is not set back, so the new run is measured from its present reading.
    runStart = revealStart = clock;
    finishedAt.reset();
    startSession();
    shots.clear();
    hitTimes.fill(std::nullopt);
    effects.clear();
    notifyListeners();
}

void ArenaModel::advance(Size size, double dt) {
    // The form !(dt > 0) refuses NaN along with zero and negative steps.
    if (paused || !(dt > 0) || !std::isfinite(dt)) return;
    clock += dt;
    pruneEffects();
    if (demonstration && !awaitSignal && ready() && !finishedAt) {
        const int down = platesDown(hitTimes);
        // The number of fallen plates picks both the next plate and its time: with two down, plate
        // 4 is due at 0.72 * 3 = 2.16 s.
        if (down < plateCount && elapsed() >= demonstrationInterval * static_cast<double>(down + 1)) {
            const int plate = demonstrationOrder[down];
            const Point aim = center(plate, size);
            // Fires when the aim would hit the intended plate; otherwise nothing is recorded and a
            // later advance tries again.
            if (targetAt(aim, size) == plate) shoot(aim, size, {.automatic = true});
        }
    }
    if (demonstration && finishedAt && clock - *finishedAt > demonstrationRestart) reset();
    notifyListeners();
}

void ArenaModel::beginOnSignal() {
    awaitSignal = false;
    readyDelay = 0;
    runStart = clock;
    // Dates the reveal back by at least 1.2 s, more than the 1.10 s that plate 5 needs, so the
    // plates are fully up and can be hit at once.
    revealStart = std::min(revealStart, clock - 1.2);
    paused = false;
    notifyListeners();
}

void ArenaModel::togglePause() {
    paused = !paused;
    notifyListeners();
}

void ArenaModel::changeTargetScale(double scale) {
    // std::clamp would let NaN through, hence the finite test first.
    targetScale = std::isfinite(scale) ? std::clamp(scale, 0.5, 1.5) : 1.0;
    notifyListeners();
}

// Plates ----------------------------------------------------------------------

Point ArenaModel::center(int index, Size size) const {
    // Centres run from 0.175 of the width for plate 0 to 0.825 for plate 5. The swing adds up to
    // 0.018 to either side and follows the clock, so a clock dated back gives the earlier
    // position.
    double x = (0.175 + 0.13 * index) * size.width;
    if (motion) x += 0.018 * size.width * std::sin(1.65 * clock + 0.8 * index);
    const double y = (index % 2 == 0 ? 0.485 : 0.435) * size.height;
    return {x, y};
}

double ArenaModel::radius(Size size) const { return std::min(0.048 * size.width, 0.073 * size.height) * targetScale; }

double ArenaModel::reveal(int index) const {
    return std::clamp((clock - revealStart - riseStagger * index) / riseSeconds, 0.0, 1.0);
}

double ArenaModel::fall(int index) const {
    if (index < 0 || index >= plateCount || !hitTimes[index]) return 0;
    return std::clamp((clock - *hitTimes[index]) / riseSeconds, 0.0, 1.0);
}

std::optional<int> ArenaModel::targetAt(Point point, Size size) const {
    if (refusesShots()) return std::nullopt;
    const double reach = radius(size);
    // Where two plates overlap, the higher index takes the hit.
    for (int plate = plateCount - 1; plate >= 0; --plate) {
        if (hitTimes[plate] || reveal(plate) < 1) continue;
        const Point c = center(plate, size);
        if (std::hypot(point.x - c.x, point.y - c.y) <= reach) return plate;
    }
    return std::nullopt;
}

// Shots -------------------------------------------------------------------------

std::optional<int> ArenaModel::shoot(Point point, Size size, const ArenaShotOptions& options) {
    // A demonstration accepts automatic shots only and a normal run only the others; a refused
    // shot leaves no record, effect or notification.
    if (refusesShots() || options.automatic != demonstration) return std::nullopt;
    const std::optional<int> target = targetAt(point, size);
    shots.push_back(nextShot(target, options));
    if (target && *target >= 0 && *target < plateCount) {
        hitTimes[*target] = clock;
        // The same clock reading as the last shot's, so the run's duration ends at that shot.
        if (platesDown(hitTimes) == plateCount) finishedAt = clock;
    }
    effects.push_back({clock, target.has_value(), point});
    notifyListeners();
    return target;
}

ArenaShot ArenaModel::nextShot(std::optional<int> target, const ArenaShotOptions& options) const {
    const double time = elapsed();
    std::optional<double> split;
    // Never below 0: a shot dated back to its predecessor's moment has split 0.
    if (!shots.empty()) split = std::max(0.0, time - shots.back().time);
    return ArenaShot{.number = static_cast<int>(shots.size()) + 1,
                     .time = time,
                     .split = split,
                     .target = target,
                     .source = options.automatic ? "demo" : options.source};
}

// Inverts the sum in elapsed. Rounding may make the result read slightly under runTime, so the
// first loop climbs one double at a time until it does not, and the second steps back while the
// double below still reads at least runTime; each takes at most eight steps.
double ArenaModel::clockAtRunTime(double runTime) const {
    const auto runTimeAt = [this](double at) { return at - runStart - readyDelay; };
    double at = runStart + readyDelay + runTime;
    for (int i = 0; i < 8 && runTimeAt(at) < runTime; ++i) at = std::nextafter(at, INFINITY);
    for (int i = 0; i < 8 && runTimeAt(std::nextafter(at, -INFINITY)) >= runTime; ++i) at = std::nextafter(at, -INFINITY);
    return at;
}

std::optional<int> ArenaModel::shootObserved(Point point, Size size, std::optional<double> latency) {
    // The clock comes back whatever happens inside the shot.
    struct ClockRestore {
        double& clock;
        const double saved;
        ~ClockRestore() { clock = saved; }
    } restore{clock, clock};
    if (latency && std::isfinite(*latency)) {
        const double earliest = shots.empty() ? runStart : runStart + readyDelay + shots.back().time;
        const double dated = restore.saved - std::clamp(*latency, 0.0, maximumLatency);
        // With the clock at 12.0 and a latency of 0.3 the shot is dated 11.7, but if the previous
        // shot fell at 11.8 it is dated 11.8 and its split is 0. The outer min keeps the clock
        // from going forward.
        clock = std::min(restore.saved, std::max(dated, earliest));
    }
    // shoot judges readiness, plate positions and the hit time by the dated clock.
    return shoot(point, size, {.automatic = false, .source = "laser"});
}

double ArenaModel::accuracy() const {
    if (shots.empty()) return 0;
    return static_cast<double>(cleared()) / static_cast<double>(shots.size()) * 100;
}

// Records and display -------------------------------------------------------------

ArenaSession::Fields ArenaModel::snapshotFields(const ArenaSnapshotOptions& options) const {
    std::string label = modeLabel();
    if (targetScale != 1.0) label += " / rozmiar " + std::to_string(clampRound<int>(targetScale * 100)) + "%";
    // A finished run stays complete even when the caller reports an interruption.
    const char* status = finishedAt ? "complete" : options.interrupted ? "interrupted" : "active";
    return {.id = sessionId,
            .sceneName = sceneName(),
            .modeLabel = std::move(label),
            .scoringMode = scoringMode(),
            .goalCount = goalCount(),
            .startedAt = startedAt,
            .moving = motion,
            .status = status,
            .duration = elapsed(),
            .shots = shots};
}

ArenaSession ArenaModel::snapshot(const ArenaSnapshotOptions& options) const {
    return ArenaSession(snapshotFields(options));
}

std::string ArenaModel::sceneName() const { return "Steel Arena"; }
std::string ArenaModel::scoringMode() const { return "hit"; }
int ArenaModel::goalCount() const { return plateCount; }

int ArenaModel::cleared() const { return platesDown(hitTimes); }

std::string ArenaModel::modeLabel() const { return motion ? "Wahadło" : "Statyczne"; }
std::string ArenaModel::hudLabel() const { return "Strzały / cele"; }
std::string ArenaModel::hudResult() const { return std::to_string(cleared()) + "/" + std::to_string(goalCount()); }
int ArenaModel::progress() const { return cleared(); }

double ArenaModel::progressFraction() const {
    const int goal = goalCount();
    return goal > 0 ? static_cast<double>(progress()) / goal : 0.0;
}

std::string ArenaModel::progressValueLabel() const { return std::to_string(progress()); }
std::string ArenaModel::progressGoalLabel() const { return "/ " + std::to_string(goalCount()); }
std::string ArenaModel::progressLabel() const { return "CELE"; }
bool ArenaModel::continuousProgress() const { return false; }
// Rises by one with each recorded shot and returns to 0 on reset, so values compare within one
// session only.
int ArenaModel::checkpointVersion() const { return static_cast<int>(shots.size()); }

}  // namespace tarvona
