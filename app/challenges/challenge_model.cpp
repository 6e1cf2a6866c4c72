/*
 * Runs the three challenges as one state machine on the scene clock. advance() moves the clock,
 * ends stations or the run at their deadlines and lets the demonstration fire; shoot() finds the
 * target, records the shot, marks the hit and starts what follows: the next station, the next
 * plate's release or the end. What is lit, raised or hittable is not stored but worked out on
 * demand from elapsed() and the hit times. reset() prepares a run: it builds the order and clears
 * the hit times.
 */
#include "app/challenges/challenge_model.h"

#include <algorithm>
#include <cmath>

#include "app/stage/core/enum_names.h"
#include "app/stage/core/target_geometry.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

// A deadline within this of the clock has been reached: rounding of the clock may
// leave it one step short, and a frame of less is not worth a step.
constexpr double endTolerance = 1e-9;
constexpr double demonstrationInterval = 0.75;
constexpr double demonstrationRestart = 3.0;
constexpr double showStart = 0.6;        // memory: the first light comes on
constexpr double showGap = 0.25;         // memory: dark between two lights
constexpr double riseSeconds = 0.4;      // cascade: a plate rises
constexpr double releaseLatch = 0.45;    // cascade: the mechanism's own delay after a hit
// At the 0.4 s rise this is 0.06 s after the plate starts to move.
constexpr double hittableOpening = 0.15; // cascade: a plate counts once this far up
constexpr double flatPlate = 0.08;       // cascade: a waiting plate lies at this height
constexpr int steelPoints = 5;

constexpr std::array<std::string_view, 3> stationNames{"Stal", "IPSC", "Ruchome"};
constexpr std::array<std::string_view, 3> stationCaptions{"STAL", "TARCZE IPSC", "RUCHOME CELE"};

// Fisher–Yates over the generator's own bounded draws, so that a seed gives the
// same order with every standard library.
void shuffle(std::vector<int>& order, SeededRandom& random) {
    // The order must not be empty, because size() - 1 is unsigned and would wrap; reset() passes
    // six entries.
    for (std::size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[random.nextBelow(i + 1)]);
}

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A duration that the session stores as the integer 0 when it is not positive.
Json positiveSeconds(double seconds) { return seconds > 0 ? Json(seconds) : Json(0); }

}  // namespace

Json ChallengeStationRecord::toJson() const {
    Json json = Json::object();
    json["name"] = name;
    json["duration"] = duration;
    json["shots"] = shots;
    json["hits"] = hits;
    json["points"] = points;
    return json;
}

ChallengeModel::ChallengeModel(ChallengeKind kind, ChallengeSettings settings, std::optional<std::uint64_t> seed,
                               QObject* parent)
    : ArenaModel(parent), kind(kind), settings(settings), random(seed ? *seed : SeededRandom::entropySeed()) {}

// State -----------------------------------------------------------------------------

bool ChallengeModel::running() const { return !awaitSignal && ready() && !finishedAt; }

int ChallengeModel::hits() const {
    return static_cast<int>(std::count_if(targetHitTimes.begin(), targetHitTimes.end(),
                                          [](const auto& at) { return at.has_value(); }));
}

// The number of hits serves as the position in the order. This holds because cascade and memory
// accept only the next target, so hits always fill the order from its start: with {3, 0, 5, ...}
// and two hits, the answer is 5.
std::optional<int> ChallengeModel::nextInOrder() const {
    const auto down = static_cast<std::size_t>(hits());
    if (down >= order.size()) return std::nullopt;
    return order[down];
}

// For a length of 4 and a cue of 0.5 s this gives 4 × 0.75 + 0.6 = 3.6 s. The dark gap after the
// last light belongs to the show, so answers open only after it.
double ChallengeModel::cueDuration() const { return settings.length * (settings.cue + showGap) + showStart; }

bool ChallengeModel::observing() const { return kind == ChallengeKind::memory && elapsed() < cueDuration(); }

// Splits the time since the first light into periods of cue plus gap: the whole periods give the
// place in the order, the remainder tells light from gap. With a cue of 0.5 s, run time 1.5 gives
// d = 0.9, k = 1 and remainder 0.15, so the second panel is lit; at 2.0 the remainder is 0.65 and
// all are dark.
std::optional<int> ChallengeModel::highlighted() const {
    if (kind != ChallengeKind::memory || awaitSignal || !ready() || !observing()) return std::nullopt;
    const double d = elapsed() - showStart;
    if (d < 0) return std::nullopt;
    const double period = settings.cue + showGap;
    const auto k = clampTruncate<std::size_t>(std::floor(d / period));
    if (k >= order.size() || std::fmod(d, period) >= settings.cue) return std::nullopt;
    return order[k];
}

// Before releaseAt the difference is negative and clamps to 0; 0.2 s after it the plate is half
// up. releaseAt starts at 0, so the first plate rises as the run begins.
double ChallengeModel::opening() const {
    if (hits() >= plateCount) return 0;
    return std::clamp((elapsed() - releaseAt) / riseSeconds, 0.0, 1.0);
}

double ChallengeModel::travelProgress() const {
    if (!travelStart) return 0;
    return std::clamp((elapsed() - *travelStart) / settings.transition, 0.0, 1.0);
}

// station still names the old station during the travel and grows by one in the same step that
// clears travelStart. The view therefore passes from 0 + 1 to 1 + 0 without a jump, as long as
// smooth() maps 0 to 0 and 1 to 1.
double ChallengeModel::cameraStation() const { return station + smooth(travelProgress()); }

// Geometry --------------------------------------------------------------------------

double ChallengeModel::radius(Size size) const {
    return std::min(size.width, size.height) * 0.037 * settings.size * targetScale;
}

Point ChallengeModel::center(int index, Size size) const {
    const int c = index % 3;
    switch (kind) {
        case ChallengeKind::field: {
            double x = (0.27 + 0.23 * c) * size.width;
            // The column number is added as a phase, so the three moving plates do not swing
            // together. The painter repeats this formula for a station that is not yet in use.
            if (station == 2) x += 0.06 * size.width * std::sin((elapsed() - stationStart) * settings.speed * 1.5 + c);
            return {x, (c == 1 ? 0.485 : 0.555) * size.height};
        }
        case ChallengeKind::cascade:
            return {(0.17 + 0.132 * index) * size.width, (index % 2 == 1 ? 0.59 : 0.52) * size.height};
        case ChallengeKind::memory:
            break;
    }
    // Two rows of three: index 4 is column 1, row 1, at 0.5 of the width and 0.67 of the height.
    return {(0.27 + 0.23 * c) * size.width, (0.46 + 0.21 * (index / 3)) * size.height};
}

Rect ChallengeModel::paperRect(int index, Size size) const {
    const Point c = center(index, size);
    const double width = 2.2 * radius(size);
    const double height = width * 570 / 450;
    return {c.x - width / 2, c.y - height / 2, c.x + width / 2, c.y + height / 2};
}

TargetPath ChallengeModel::path(int index, Size size) const {
    if (kind == ChallengeKind::field && station == 1) {
        const Rect paper = paperRect(index, size);
        std::vector<Point> corners;
        for (const Point& p : TargetGeometry::ipscOctagon()) {
            // The octagon is given in a 450 × 570 paper; dividing by those sides scales it to the
            // paper's place in the scene.
            corners.push_back({paper.left + p.x / 450 * paper.width(), paper.top + p.y / 570 * paper.height()});
        }
        return TargetPath().addPolygon(corners);
    }
    const Point c = center(index, size);
    const double r = radius(size);
    double f = 1;
    // Only a cascade plate that still stands is squashed; the index is checked first because it
    // reads the hit array. With r = 40 and f = 0.5 the ellipse is 40 high instead of 80.
    if (kind == ChallengeKind::cascade && index >= 0 && index < slotCount && !targetHitTimes[index]) {
        f = index == nextInOrder() ? std::max(flatPlate, opening()) : flatPlate;
    }
    // The plate keeps its lowest point while it rises.
    const double bottom = c.y + r;
    return TargetPath().addEllipse({c.x - r, bottom - 2 * r * f, c.x + r, bottom});
}

// Decides alone which targets can take a hit, and targetAt() relies on it. For memory, any panel
// not yet hit is available: the order is checked in shoot(), where a wrong panel must still count
// as a miss.
bool ChallengeModel::available(int index) const {
    const int count = kind == ChallengeKind::field ? slotCount : plateCount;
    if (index < 0 || index >= count || refusesShots() || targetHitTimes[index] || travelling() || observing()) {
        return false;
    }
    switch (kind) {
        case ChallengeKind::field:
            return index / targetsPerStation == station;
        case ChallengeKind::cascade:
            return index == nextInOrder() && opening() > hittableOpening;
        case ChallengeKind::memory:
            break;
    }
    return true;
}

std::optional<int> ChallengeModel::targetAt(Point point, Size size) const {
    const int last = kind == ChallengeKind::field ? slotCount - 1 : plateCount - 1;
    for (int index = last; index >= 0; --index) {
        if (available(index) && TargetGeometry::contains(path(index, size), point)) return index;
    }
    return std::nullopt;
}

// Run -------------------------------------------------------------------------------

void ChallengeModel::reset(const ArenaResetOptions& options) {
    targetHitTimes.fill(std::nullopt);
    stages.clear();
    station = 0;
    stationShotStart = 0;
    stationStart = 0;
    releaseAt = 0;
    travelStart.reset();
    outcome.reset();
    // The order is filled afresh before shuffling, because the last memory run may have cut it
    // short.
    order = {0, 1, 2, 3, 4, 5};
    if (settings.random) shuffle(order, random);
    // Cut after the shuffle, so that chance also picks which panels take part: {2, 5, 0, 1, 4, 3}
    // with length 4 becomes {2, 5, 0, 1}.
    if (kind == ChallengeKind::memory) order.resize(static_cast<std::size_t>(std::clamp(settings.length, 0, plateCount)));
    ArenaModel::reset(options);
}

void ChallengeModel::advance(Size size, double dt) {
    // !(dt > 0) also rejects NaN, which a plain dt <= 0 would let through.
    if (paused || !(dt > 0) || !std::isfinite(dt)) return;
    if (!running()) {
        // The clock also moves before the run and after its end; falling plates and the
        // demonstration's restart are timed by it.
        clock += dt;
        if (demonstration && finishedAt && clock - *finishedAt > demonstrationRestart) reset({.demonstration = true});
        notifyListeners();
        return;
    }
    if (kind == ChallengeKind::field) {
        advanceField(dt);
    } else {
        advanceTimed(dt);
    }
    shootDemonstration(size);
    pruneEffects();
    notifyListeners();
}

void ChallengeModel::advanceField(double dt) {
    // A long frame walks through the deadlines it passes, each ending on its own
    // moment, so that no station or travel is skipped or cut short.
    double left = dt;
    // With a limit of 10 s and a transition of 1 s, a 3 s frame at station time 9 spends 1 s
    // ending the station, 1 s on the travel and 1 s in the next station. Once the run finishes,
    // the rest of the frame is dropped.
    while (left > endTolerance && !finishedAt) {
        const double deadline = travelStart ? *travelStart + settings.transition : stationStart + settings.limit;
        const double step = std::min(left, std::max(0.0, deadline - elapsed()));
        clock += step;
        left -= step;
        if (elapsed() < deadline - endTolerance) break;
        if (!travelStart) {
            // The clock stands on the deadline here, so the station's record and the start of the
            // travel take that moment, not the end of the frame.
            finishStation();
        } else {
            ++station;
            travelStart.reset();
            stationStart = elapsed();
            stationShotStart = shots.size();
        }
    }
}

// The limit of a memory run counts from the end of the light show: 30 s after a show of 3.6 s ends
// the run at 33.6. The step never passes the limit, and the clock is then put on it exactly,
// before finish() copies it into finishedAt.
void ChallengeModel::advanceTimed(double dt) {
    const double limit = settings.limit + (kind == ChallengeKind::memory ? cueDuration() : 0);
    clock += std::min(dt, std::max(0.0, limit - elapsed()));
    if (elapsed() >= limit - endTolerance) {
        clock = clockAtRunTime(limit);
        finish("time_limit");
    }
}

void ChallengeModel::shootDemonstration(Size size) {
    if (!demonstration || finishedAt || observing() || travelling()) return;
    if (!shots.empty() && elapsed() - shots.back().time < demonstrationInterval) return;
    std::optional<int> target;
    if (kind == ChallengeKind::field) {
        int down = 0;
        // The demonstration shoots the station's targets from left to right, so the number already
        // down is also the place of the next one.
        for (int i = 0; i < targetsPerStation; ++i) down += targetHitTimes[station * targetsPerStation + i] ? 1 : 0;
        target = station * targetsPerStation + down;
    } else {
        target = nextInOrder();
    }
    // A plate still rising is not available; the shot is then tried again on a later frame. The
    // shot must be marked automatic, because shoot() refuses shots that do not match the
    // demonstration flag.
    if (target && available(*target)) shoot(center(*target, size), size, {.automatic = true});
}

// Reached from advanceField() when time is up and from shoot() when the third target falls. It
// leaves station unchanged while the view travels; advanceField() raises it when the travel ends.
void ChallengeModel::finishStation() {
    stages.push_back(stationRecord("Stanowisko " + std::to_string(station + 1) + " — " +
                                   std::string(enumName(stationNames, station))));
    if (station + 1 < stationCount) {
        travelStart = elapsed();
        return;
    }
    // All nine targets must be down for "targets_cleared"; clearing the last station alone is not
    // enough.
    finish(hits() == slotCount ? "targets_cleared" : "time_limit");
}

void ChallengeModel::finish(const std::string& reason) {
    outcome = reason;
    finishedAt = clock;
}

ChallengeStationRecord ChallengeModel::stationRecord(const std::string& name) const {
    ChallengeStationRecord record{.name = name, .duration = elapsed() - stationStart};
    // Shots are stored in firing order, so those from stationShotStart on belong to this station.
    for (std::size_t i = std::min(stationShotStart, shots.size()); i < shots.size(); ++i) {
        ++record.shots;
        if (shots[i].target) ++record.hits;
        record.points += shots[i].points.value_or(0);
    }
    return record;
}

// Shots -----------------------------------------------------------------------------

std::optional<int> ChallengeModel::shoot(Point point, Size size, const ArenaShotOptions& options) {
    // A demonstration takes only its own shots and a real run only the shooter's. Refused shots
    // leave no record, not even a miss.
    if (refusesShots() || options.automatic != demonstration || travelling() || observing() || !finite(point)) {
        return std::nullopt;
    }
    // A shot during the release delay is ignored. One fired just after it, before the plate is
    // 0.15 up, is recorded as a miss.
    if (kind == ChallengeKind::cascade && elapsed() < releaseAt) return std::nullopt;

    std::optional<int> target = targetAt(point, size);
    // A panel out of turn is a miss, and the sequence waits for the right one.
    if (kind == ChallengeKind::memory && target != nextInOrder()) target.reset();
    int points = 0;
    if (target) {
        points = shotPoints(*target, point, size);
        // A hit on the paper outside the scoring zones becomes a miss and leaves the target
        // standing.
        if (points == 0) target.reset();
    }
    ArenaShot shot = nextShot(target, options);
    shot.points = points;
    // Stored before the hit is handled, because finishStation() builds its record from shots and
    // must find this one there.
    shots.push_back(std::move(shot));
    effects.push_back({clock, target.has_value(), point});

    if (target) {
        // Set first: hits(), nextInOrder() and the checks below read this array.
        targetHitTimes[static_cast<std::size_t>(*target)] = clock;
        if (kind == ChallengeKind::field) {
            const int first = station * targetsPerStation;
            if (std::all_of(targetHitTimes.begin() + first, targetHitTimes.begin() + first + targetsPerStation,
                            [](const auto& at) { return at.has_value(); })) {
                finishStation();
            }
        } else if (hits() >= goalCount()) {
            finish("targets_cleared");
        } else if (kind == ChallengeKind::cascade) {
            // A hit at 5.0 s with a release of 1 s gives 5.0 + 0.45 + 1 = 6.45; the next plate can
            // be hit after 6.51 and is fully up at 6.85.
            releaseAt = elapsed() + releaseLatch + settings.release;
        }
    }
    notifyListeners();
    return target;
}

int ChallengeModel::shotPoints(int target, Point point, Size size) const {
    if (kind != ChallengeKind::field || station != 1) return steelPoints;
    // The IPSC paper scores by zone; the paper outside them scores nothing.
    const Rect paper = paperRect(target, size);
    // Turns the scene point into fractions of the paper, 0 to 1 from its top left corner.
    const Point onPaper{(point.x - paper.left) / paper.width(), (point.y - paper.top) / paper.height()};
    return TargetGeometry(PaperTargetStyle::ipsc).score(onPaper).points;
}

// Records and display ---------------------------------------------------------------

ArenaSession ChallengeModel::snapshot(const ArenaSnapshotOptions& options) const {
    ArenaSession::Fields fields = snapshotFields(options);
    fields.modeLabel = modeLabel();  // already carries the size
    fields.moving = true;
    fields.outcome = outcome;

    Json extra = settings.toJson();
    extra["challenge"] = std::string(enumName(challengeKindNames, kind));
    extra["order"] = order;
    Json records = Json::array();
    for (const ChallengeStationRecord& stage : stages) records.push_back(stage.toJson());
    // Adds the station in progress. While travelling, or once the run is over, the last station's
    // record is already in stages and would appear twice.
    if (kind == ChallengeKind::field && running() && !travelling()) {
        records.push_back(stationRecord("Stanowisko " + std::to_string(station + 1) + " — w toku").toJson());
    }
    extra["stages"] = std::move(records);
    extra["station"] = station;
    const bool memory = kind == ChallengeKind::memory;
    extra["cueDuration"] = memory ? Json(cueDuration()) : Json(0);
    if (memory) {
        // Answer times count from the end of the light show, and read 0 while it still runs.
        extra["answerDuration"] = positiveSeconds(elapsed() - cueDuration());
        if (!shots.empty()) extra["firstAnswer"] = positiveSeconds(shots.front().time - cueDuration());
    }
    extra["targetScale"] = targetScale;
    fields.sessionSettings = std::move(extra);
    return ArenaSession(std::move(fields));
}

std::string ChallengeModel::sceneName() const { return ChallengeInfo::of(kind).title; }
std::string ChallengeModel::scoringMode() const { return "challenge"; }

int ChallengeModel::goalCount() const {
    switch (kind) {
        case ChallengeKind::field:
            return slotCount;
        case ChallengeKind::cascade:
            return plateCount;
        case ChallengeKind::memory:
            break;
    }
    return settings.length;
}

int ChallengeModel::cleared() const { return hits(); }
std::string ChallengeModel::hudResult() const { return std::to_string(hits()); }

std::string ChallengeModel::modeLabel() const {
    return sceneName() + " / rozmiar " + std::to_string(clampRound<int>(settings.size * targetScale * 100)) + "%";
}

std::string ChallengeModel::stageLabel() const {
    switch (kind) {
        case ChallengeKind::memory:
            if (observing()) return "OBSERWUJ • ZAPAMIĘTAJ KOLEJNOŚĆ";
            return "ODTWÓRZ SEKWENCJĘ • " + std::to_string(hits()) + "/" + std::to_string(settings.length);
        case ChallengeKind::cascade:
            if (hits() >= plateCount) return "KASKADA UKOŃCZONA";
            if (elapsed() < releaseAt) return "ZWALNIANIE MECHANIZMU";
            return "AKTYWNY CEL " + std::to_string(nextInOrder().value_or(0) + 1);
        case ChallengeKind::field:
            break;
    }
    // station is zero-based and still the one being left, so the next station's number is station
    // + 2.
    if (travelling()) return "PRZEJŚCIE DO STANOWISKA " + std::to_string(station + 2);
    return "STANOWISKO " + std::to_string(station + 1) + "/3 • " + std::string(enumName(stationCaptions, station));
}

}  // namespace tarvona
