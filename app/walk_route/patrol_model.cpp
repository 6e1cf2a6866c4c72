/*
 * Runs a walk past trees and shrubs from which opponents step out and close in until they are shot
 * or reach their deadline. advance carries the clock from event to event within a frame. Places on
 * screen are not stored: the poses, the hit test and the camera derive them from the run time and
 * the encounter slots, so what is drawn and what can be hit agree at one clock value. A shot asks
 * targetAt for the nearest thing under the point and marks a hit both in the slot and in the
 * encounter log, from which snapshot writes the session record.
 */
#include "app/walk_route/patrol_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "app/walk_route/core/walk_world.h"
#include "engine/core/checked_convert.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

constexpr double eyeHeight = 1.65;
constexpr double horizonShare = 0.43;
constexpr int worldSeeds = 1000000;
constexpr int hitAlpha = 128;
// A journey's pose of this kind or more is a prop drawn with its sprite 3.
constexpr int firstPropKind = 20;
constexpr int propSprite = 3;
constexpr int firstFigureKind = 3;

// The run's events count as reached this close to their instant.
constexpr double eventTolerance = 1e-9;
constexpr double demonstrationDelay = 1.3;    // an opponent's age before the demonstration shoots
constexpr double demonstrationRestart = 3.0;  // seconds after a demonstration's end before the next
constexpr double slotReleaseSeconds = 0.65;   // a hit opponent keeps its slot while it falls
constexpr double hideoutReach = 9.0;          // metres of hideouts beyond the nearest usable one
constexpr double stepOutSeconds = 0.85;       // stepping out from behind the cover
constexpr double stepOutMetres = 1.25;
constexpr double driftMetres = 0.5;           // further towards the path while walking in
constexpr double closestDepth = 2.8;          // where an opponent stands at its deadline
constexpr double figureHeight = 1.78;
constexpr double sunkShare = 0.65;            // of its height a hit figure sinks
constexpr double fallSeconds = 0.6;
constexpr double fadeInSeconds = 0.12;
constexpr double coverNearest = 0.65;         // covers nearer than this are not drawn
constexpr int hitPoints = 5;

bool isTreeSprite(int kind) { return kind == 0 || kind == 1; }

}  // namespace

PatrolModel::PatrolModel(std::shared_ptr<const PatrolAssets> assets, PatrolSettings settings,
                         std::optional<std::uint64_t> seed, QObject* parent)
    : ArenaModel(parent),
      assets(std::move(assets)),
      settings(settings),
      random(seed ? *seed : SeededRandom::entropySeed()) {
    motion = true;
}

double PatrolModel::pathX(double z) { return walkPathX(z); }

void PatrolModel::reset(const ArenaResetOptions& options) {
    encounterSlots.fill(std::nullopt);
    encounters.clear();
    // Cached segments belong to the old worldSeed; if they stayed, the new run would mix two
    // layouts.
    world.clear();
    worldSeed = static_cast<int>(random.nextBelow(worldSeeds));
    // The first spawn attempt falls 2 s into the run, whatever the pause settings are.
    nextSpawn = 2.0;
    outcome.reset();
    ArenaResetOptions walking = options;
    // The walk runs with motion on, whatever the caller's options say.
    walking.motion = true;
    ArenaModel::reset(walking);
}

// The run -------------------------------------------------------------------

int PatrolModel::usedSlots() const { return std::clamp(settings.opponents, 0, slotCount); }

// A hit opponent still holds its slot for a while but no longer counts here, so it has no deadline
// and is no target for the demonstration.
std::vector<int> PatrolModel::activeEnemies() const {
    std::vector<int> active;
    for (int slot = 0; slot < usedSlots(); ++slot)
        if (encounterSlots[slot] && !encounterSlots[slot]->hitAt) active.push_back(slot);
    return active;
}

double PatrolModel::nextDeadline() const {
    // Infinity when nobody is active, so the deadline drops out of the minimum taken in advance.
    double earliest = std::numeric_limits<double>::infinity();
    for (const int slot : activeEnemies()) {
        const PatrolEncounter& e = *encounterSlots[slot];
        earliest = std::min(earliest, e.born + e.reaction);
    }
    return earliest;
}

void PatrolModel::advance(Size size, double dt) {
    // Written as !(dt > 0) so that NaN is refused along with zero and negative steps.
    if (paused || !(dt > 0) || !std::isfinite(dt)) return;
    if (ready() && !finishedAt) {
        const double frameEnd = elapsed() + dt;
        const double limit =
            settings.mode == PatrolLimit::time ? settings.seconds() : std::numeric_limits<double>::infinity();
        // A pass moves the clock to the nearest event and handles one, so a long frame plays its
        // events in order. For a frame from 1.9 to 2.2 s with a spawn due at 2.0, the first pass
        // stops at 2.0 and spawns, and the second goes on to 2.2 and leaves the loop.
        while (!finishedAt) {
            if (elapsed() >= frameEnd - eventTolerance) break;
            const double deadline = nextDeadline();
            const double next = std::min({frameEnd, nextSpawn, deadline, limit});
            // Exactly at the event, also where the clock's rounding would fall one step short.
            if (next > elapsed()) clock = std::max(clock, clockAtRunTime(next));
            const double now = elapsed();
            // An opponent due before the limit ends the run by arrival; one due exactly at the
            // limit loses to the time limit. Arrival is tested before the spawn, so no new
            // opponent appears at the instant the run ends.
            if (now >= limit - eventTolerance && !(deadline < limit)) {
                outcome = "time_limit";
                finishedAt = clock;
            } else if (now >= deadline - eventTolerance) {
                handleArrival();
            } else if (now >= nextSpawn - eventTolerance) {
                spawnEncounter();
            } else {
                break;
            }
        }
        // Shoots after the frame's events, so the aim uses the positions at the frame's end.
        if (demonstration && !finishedAt) shootDemonstration(size);
        pruneEffects();
    } else {
        // Outside a run no events are due, so the clock just moves on by the whole step.
        clock += dt;
        if (demonstration && finishedAt && clock - *finishedAt > demonstrationRestart) reset({.demonstration = true});
    }
    notifyListeners();
}

void PatrolModel::shootDemonstration(Size size) {
    // activeEnemies returns its own list, so a shot may mark a hit while this loop is running.
    for (const int slot : activeEnemies()) {
        if (elapsed() - encounterSlots[slot]->born < demonstrationDelay) continue;
        const Rect r = enemyPose(slot, size).rect;
        // The lambda lets one return leave both aim loops, which limits an opponent to one shot
        // per frame.
        [&] {
            // Tries nine points around the middle of the figure and fires at the first where the
            // hit test names this slot. If covers or other figures hide all nine, nothing is fired
            // and the next frame tries again.
            for (const double v : {0.35, 0.5, 0.65}) {
                for (const double u : {0.4, 0.5, 0.6}) {
                    const Point aim{r.left + u * r.width(), r.top + v * r.height()};
                    if (targetAt(aim, size) == slot) {
                        shoot(aim, size, {.automatic = true});
                        return;
                    }
                }
            }
        }();
    }
}

// One spawn attempt. It needs a free slot and a hideout at the right distance; if either is
// lacking nobody appears, and the next attempt is scheduled all the same.
void PatrolModel::spawnEncounter() {
    const double now = elapsed();
    std::optional<int> free;
    for (int slot = 0; slot < usedSlots() && !free; ++slot) {
        const auto& held = encounterSlots[slot];
        // The slot is held for 0.65 s after a hit, slightly longer than the 0.6 s fall, so a
        // newcomer cannot cut the fall short.
        if (!held || (held->hitAt && now - *held->hitAt > slotReleaseSeconds)) free = slot;
    }
    if (free) {
        const double walked = now * settings.speed;
        // At speed 1.2 and reaction 7 the walker covers 8.4 m before the deadline, so hideouts
        // from 13.4 to 22.4 m ahead qualify. The extra 5 m leave the hideout still in front when
        // the opponent arrives.
        const double near = settings.speed * settings.reaction + 5;
        // Covers of opponents not yet hit are reserved, so two of them cannot come out of the same
        // one.
        std::set<int> taken;
        for (const auto& held : encounterSlots)
            if (held && !held->hitAt) taken.insert(held->cover.id);
        std::vector<PatrolCover> candidates;
        for (const PatrolCover& cover : worldObjects()) {
            const double ahead = cover.z - walked;
            if (cover.hideout && ahead >= near && ahead <= near + hideoutReach && !taken.contains(cover.id))
                candidates.push_back(cover);
        }
        if (!candidates.empty()) {
            const PatrolCover& cover = candidates[random.nextBelow(candidates.size())];
            // The number is the place in the log counted from 1; markHit uses it to find the log
            // entry that belongs to a slot.
            PatrolEncounter encounter{.number = static_cast<int>(encounters.size()) + 1,
                                      .actor = static_cast<int>(random.nextBelow(2)),
                                      .born = now,
                                      .reaction = settings.reaction,
                                      .startDepth = cover.z + 0.2 - walked,
                                      .cover = cover,
                                      .hitAt = std::nullopt};
            // The slot and the log hold separate copies, so a later change to the encounter must
            // reach both.
            encounterSlots[*free] = encounter;
            encounters.push_back(std::move(encounter));
        }
    }
    // Counts from the due time, so frame length does not shift the rhythm. It must also move on
    // after a failed attempt, or the loop in advance would meet the same event again. Pauses of 3
    // and 6 with a draw of 0.5 add 4.5 s.
    nextSpawn += settings.gapMin + random.nextDouble() * (settings.gapMax - settings.gapMin);
}

void PatrolModel::handleArrival() {
    outcome = "reached_player";
    finishedAt = clock;
}

// Opponents and the hit test ----------------------------------------------------

PatrolPose PatrolModel::enemyPose(int slot, Size size) const {
    const PatrolEncounter& e = encounterSlots.at(slot).value();
    const PatrolCover& c = e.cover;
    const double now = elapsed();
    // Age stops at the hit, which freezes the step and the approach while the figure falls.
    const double age = std::max(e.hitAt.value_or(now) - e.born, 0.0);

    const double g = std::clamp(age / stepOutSeconds, 0.0, 1.0);
    // Eases the side step: 0 at the start, 0.5 halfway and 1 at the end, with no jump in speed at
    // either end.
    const double ease = g * g * (3 - 2 * g);
    // The speed that brings the figure to closestDepth at its deadline, with the walker's own
    // progress taken off. With speed 1.2, reaction 7 and startDepth 13.6 it is (13.6 - 8.4 - 2.8)
    // / 6.15, about 0.39 m/s. The reaction must exceed stepOutSeconds; the settings reader admits
    // 4 or more.
    const double rate = (e.startDepth - settings.speed * e.reaction - closestDepth) / (e.reaction - stepOutSeconds);
    const double walked = std::max(age - stepOutSeconds, 0.0) * rate;
    // The walker's part uses now rather than age, so the walker keeps nearing a falling figure.
    // The lower bound also keeps the divisions by depth away from zero.
    const double depth = std::max(0.2 + c.z - walked - now * settings.speed, closestDepth);

    const double offPath = c.x - pathX(c.z);
    // The sign of the hideout's offset from the path; subtracting it below moves the figure
    // inwards from either side.
    const double side = offPath > 0 ? 1 : offPath < 0 ? -1 : 0;
    const double approach = std::clamp((age - stepOutSeconds) / (e.reaction - stepOutSeconds), 0.0, 1.0);
    const double x = c.x - stepOutMetres * side * ease - driftMetres * side * approach;
    const Point ground = project(size, x, depth);

    const double fall = e.hitAt ? std::clamp((now - *e.hitAt) / fallSeconds, 0.0, 1.0) : 0.0;
    const double full = focal(size) * figureHeight * targetScale / depth;
    const std::size_t sheet = static_cast<std::size_t>(std::max(e.actor, 0));
    const PedestrianMask* mask = sheet < assets->actors.size() ? &assets->actors[sheet]->mask() : nullptr;
    // The sheet holds four by four frames, so a quarter of both sides gives the proportions of one
    // frame.
    const double width = mask ? (mask->width() / 4.0) / (mask->height() / 4.0) * full : 0;

    PatrolPose pose;
    // The bottom stays on the ground line while the top sinks; at the end of the fall 35% of the
    // height is left.
    pose.rect = {ground.x - width / 2, ground.y - full * (1 - sunkShare * fall), ground.x + width / 2, ground.y};
    pose.depth = depth;
    // One walk cycle takes a second. With 16 frames, age 1.28 gives phase 20.48, which is frame 4
    // blended 0.48 into frame 5.
    const double phase = walkFrameCount * age;
    pose.frame = static_cast<int>(std::fmod(std::floor(phase), walkFrameCount));
    pose.blend = phase - std::floor(phase);
    pose.opacity = std::min(age / fadeInSeconds, 1.0) * (1 - fall);
    pose.kind = e.actor + firstFigureKind;
    // A falling figure carries no slot, so while it is opaque enough it can still stop a shot, but
    // the shot counts as a miss.
    if (!e.hitAt) pose.slot = slot;
    return pose;
}

std::vector<PatrolPose> PatrolModel::poses(Size size) const {
    std::vector<PatrolPose> all;
    const double walked = distance();
    // Leaving out covers at 0.65 m or nearer, and those already passed, also keeps the depth
    // positive for the projection.
    for (const PatrolCover& cover : worldObjects())
        if (cover.z - walked > coverNearest) all.push_back(coverPose(cover, size));
    if (ready()) {
        const double now = elapsed();
        for (int slot = 0; slot < usedSlots(); ++slot) {
            const auto& held = encounterSlots[slot];
            if (!held || (held->hitAt && now - *held->hitAt >= fallSeconds)) continue;
            all.push_back(enemyPose(slot, size));
        }
    }
    // Farthest first, the order for painting. The stable sort leaves opponents after covers at
    // equal depth, so they are painted over them and tested before them.
    std::stable_sort(all.begin(), all.end(), [](const PatrolPose& a, const PatrolPose& b) { return a.depth > b.depth; });
    return all;
}

std::optional<int> PatrolModel::targetAt(Point point, Size size) const {
    if (refusesShots() || !std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
    const std::vector<PatrolPose> all = poses(size);
    // Runs from the nearest pose backwards, and the first one under the point decides. A cover has
    // no slot, so it stops the shot and yields no target.
    for (auto pose = all.rbegin(); pose != all.rend(); ++pose)
        if (contains(*pose, point)) return pose->slot;
    return std::nullopt;
}

void PatrolModel::markHit(int slot, double at) {
    PatrolEncounter& held = encounterSlots.at(slot).value();
    held.hitAt = at;
    // Brings the log's copy into step with the slot; without this the session record would lack
    // the hit.
    for (PatrolEncounter& e : encounters)
        if (e.number == held.number) e.hitAt = at;
}

std::optional<int> PatrolModel::shoot(Point point, Size size, const ArenaShotOptions& options) {
    // A player's shots are refused during a demonstration, and automatic ones outside it.
    if (refusesShots() || options.automatic != demonstration || !std::isfinite(point.x) || !std::isfinite(point.y))
        return std::nullopt;
    const std::optional<int> slot = targetAt(point, size);
    const double now = elapsed();
    ArenaShot shot = nextShot(slot, options);
    shot.points = slot ? hitPoints : 0;
    if (slot) shot.reactionTime = now - encounterSlots.at(*slot).value().born;
    shots.push_back(std::move(shot));
    if (slot) markHit(*slot, now);
    effects.push_back({clock, slot.has_value(), point});
    // Tested after the shot is added, so the last permitted shot, hit or miss, ends the run
    // itself.
    if (settings.mode == PatrolLimit::shots && static_cast<int>(shots.size()) >= settings.shots) {
        outcome = "shot_limit";
        finishedAt = clock;
    }
    notifyListeners();
    return slot;
}

Point PatrolModel::center(int slot, Size size) const {
    // An empty or unknown slot gives the middle of the view, so enemyPose is not asked about a
    // slot it would throw on.
    if (slot < 0 || slot >= slotCount || !encounterSlots[slot]) return {0.5 * size.width, 0.5 * size.height};
    return enemyPose(slot, size).rect.centre();
}

// The record and the shell's texts -----------------------------------------------

std::string PatrolModel::encounterLabel(const PatrolEncounter& encounter) const {
    return encounter.actor == 0 ? "mężczyzna" : "kobieta";
}

std::string PatrolModel::coverLabel(const PatrolCover& cover) const { return cover.sprite == 2 ? "krzak" : "drzewo"; }

bool PatrolModel::isExpired(const PatrolEncounter&) const { return false; }

Json PatrolModel::extraSessionDetails() const { return Json::object(); }

ArenaSession PatrolModel::snapshot(const ArenaSnapshotOptions& options) const {
    ArenaSession::Fields fields = snapshotFields(options);
    fields.modeLabel = modeLabel();  // already carries the size
    fields.moving = true;
    fields.outcome = outcome;
    Json details = settings.toJson();
    details["targetScale"] = targetScale;
    details["distance"] = distance();
    const Json extra = extraSessionDetails();
    // Extra details are written after the settings and replace entries of the same key; the
    // encounter list comes later still and would replace an extra of that name.
    for (const auto& [key, value] : extra.items()) details[key] = value;
    Json list = Json::array();
    for (const PatrolEncounter& e : encounters) {
        // An expired encounter is recorded without a hit, even if it holds a hit time.
        const bool expired = isExpired(e);
        Json entry;
        entry["number"] = e.number;
        entry["actor"] = encounterLabel(e);
        entry["cover"] = coverLabel(e.cover);
        entry["born"] = e.born;
        entry["deadline"] = e.born + e.reaction;
        entry["hitAt"] = !expired && e.hitAt ? Json(*e.hitAt) : Json(nullptr);
        entry["reaction"] = !expired && e.hitAt ? Json(*e.hitAt - e.born) : Json(nullptr);
        list.push_back(std::move(entry));
    }
    details["encounters"] = std::move(list);
    fields.sessionSettings = std::move(details);
    return ArenaSession(std::move(fields));
}

std::string PatrolModel::clockText(double seconds) {
    // Rounds up to whole seconds: 59.2 reads 1:00 and 65 reads 1:05.
    const long long whole = clampTruncate<long long>(std::ceil(seconds));
    const long long minutes = whole / 60, rest = whole % 60;
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

int PatrolModel::goalCount() const {
    if (settings.mode == PatrolLimit::time) return clampTruncate<int>(std::ceil(settings.seconds()));
    return settings.shots;
}

int PatrolModel::cleared() const {
    return static_cast<int>(std::count_if(shots.begin(), shots.end(), [](const ArenaShot& s) { return s.target.has_value(); }));
}

int PatrolModel::progress() const {
    // Rounds down where the goal rounds up, so the count does not reach the goal before the time
    // limit does.
    if (settings.mode == PatrolLimit::time) return clampTruncate<int>(std::floor(elapsed()));
    return static_cast<int>(shots.size());
}

double PatrolModel::progressFraction() const {
    if (settings.mode == PatrolLimit::time) return elapsed() / settings.seconds();
    return static_cast<double>(shots.size()) / settings.shots;
}

std::string PatrolModel::progressLabel() const { return settings.mode == PatrolLimit::time ? "CZAS SESJI" : "STRZAŁY"; }

std::string PatrolModel::progressValueLabel() const {
    if (settings.mode == PatrolLimit::time) return clockText(elapsed());
    return std::to_string(shots.size());
}

std::string PatrolModel::progressGoalLabel() const {
    if (settings.mode == PatrolLimit::time) return "/ " + clockText(settings.seconds());
    return "/ " + std::to_string(settings.shots);
}

std::string PatrolModel::hudLabel() const { return "Strzały / trafienia"; }
std::string PatrolModel::hudResult() const { return std::to_string(cleared()); }
std::string PatrolModel::scoringMode() const { return "patrol"; }
bool PatrolModel::continuousProgress() const { return true; }

// Grows with each recorded shot and each spawn. A hit needs no count of its own, since shoot
// records the shot along with it.
int PatrolModel::checkpointVersion() const { return static_cast<int>(shots.size() + encounters.size()); }

std::string PatrolModel::modeLabel() const {
    const std::string size = "Spacer / " + std::to_string(clampRound<int>(targetScale * 100)) + "% / ";
    if (settings.mode == PatrolLimit::time) return size + shortestDecimalText(settings.minutes) + " min";
    return size + std::to_string(settings.shots) + " strzałów";
}

std::string PatrolModel::sceneName() const { return "Leśny patrol"; }

// Walk and camera -------------------------------------------------------------

double PatrolModel::distance() const { return elapsed() * settings.speed; }

// The camera stays on the path's centre line at the walker's place, so sideways positions are
// taken relative to it.
double PatrolModel::cameraX() const { return pathX(elapsed() * settings.speed); }

Point PatrolModel::cameraOffset(Size size) const {
    if (!settings.sway || awaitSignal || clock - runStart < readyDelay) return {};
    // The sway follows metres walked, not time, so a faster walk sways faster. It bobs vertically
    // twice for one swing from side to side and back; a view 1000 px wide moves at most 1.6 px to
    // either side.
    const double p = elapsed() * settings.speed;
    return {0.0016 * size.width * std::sin(4.2 * p), 0.0012 * size.height * std::sin(8.4 * p)};
}

double PatrolModel::focal(Size size) const { return std::min(0.92 * size.width, 1.08 * size.height); }

Point PatrolModel::project(Size size, double x, double depth, double height) const {
    const double f = focal(size);
    const Point level{0.5 * size.width + f * (x - cameraX()) / depth,
                      horizonShare * size.height + f * (eyeHeight - height) / depth};
    return level + cameraOffset(size);
}

// World -----------------------------------------------------------------------

std::vector<PatrolCover> PatrolModel::_segment(int segment) const { return walkSegment(worldSeed, segment); }

std::vector<PatrolCover> PatrolModel::worldObjects() const {
    const WalkSegmentWindow window = walkSegmentWindow(distance());
    // Prunes the cache as the walker moves on. The kept window contains the shown one, so no
    // segment needed below is dropped here, and callers receive copies that later pruning cannot
    // touch.
    std::erase_if(world, [&](const auto& entry) { return entry.first < window.keepFirst || entry.first > window.keepLast; });
    std::vector<PatrolCover> covers;
    for (int s = window.first; s <= window.last; ++s) {
        auto found = world.find(s);
        if (found == world.end()) found = world.emplace(s, _segment(s)).first;
        covers.insert(covers.end(), found->second.begin(), found->second.end());
    }
    return covers;
}

// Poses and the hit test --------------------------------------------------------

const PatrolSprite* PatrolModel::spriteAt(int index) const {
    // An index without a picture gives null; coverPose then makes a rectangle of no width, and
    // contains reports no hit.
    if (index < 0 || index >= static_cast<int>(assets->sprites.size())) return nullptr;
    return &assets->sprites[index];
}

PatrolPose PatrolModel::coverPose(const PatrolCover& cover, Size size) const {
    const double depth = cover.z - distance();
    const Point ground = project(size, cover.x, depth);
    const double full = focal(size) * cover.height / depth;
    const PatrolSprite* sprite = spriteAt(cover.sprite);
    const double width = sprite ? sprite->aspect() * full : 0;
    // A tree 1000 px tall in full gets a rectangle of 945 px, and contains scales v by the same
    // share, so the hit test reads the picture rows that are drawn.
    const double shown = isTreeSprite(cover.sprite) ? treeShownShare * full : full;
    PatrolPose pose;
    pose.rect = {ground.x - width / 2, ground.y - shown, ground.x + width / 2, ground.y};
    pose.depth = depth;
    // The id shifts the phase, so neighbouring covers do not lean in step. A tree drawn 300 px
    // tall leans at most 0.9 px at its top, a shrub in proportion nearly five times as much.
    pose.shear = std::sin(1.3 * elapsed() + cover.id) * (cover.sprite == 2 ? 0.014 : 0.003);
    pose.kind = cover.sprite;
    pose.flip = cover.flipped;
    pose.id = cover.id;
    return pose;
}

bool PatrolModel::contains(const PatrolPose& pose, Point point) const {
    const PoseFractions at = poseFractions(pose, point);
    // Kinds from 3 up are walking figures on plain poses, kinds 3 to 19 on journey poses, and none
    // on obstacles, which are tested against a cover sprite.
    const bool figure = pose.kind >= firstFigureKind &&
                        (pose.variety == PoseVariety::plain ||
                         (pose.variety == PoseVariety::journey && pose.kind < firstPropKind));
    if (figure) {
        const int sheet = pose.kind - firstFigureKind;
        if (sheet >= static_cast<int>(assets->actors.size())) return false;
        const PedestrianMask& mask = assets->actors[sheet]->mask();
        const int a0 = mask.alphaAt(pose.frame, at.u, at.v);
        const int a1 = mask.alphaAt((pose.frame + 1) % walkFrameCount, at.u, at.v);
        // Uses the cross-fade of two frames as it is drawn: alphas 200 and 100 at blend 0.5 give
        // 150, and opacity 0.8 lowers that to 120, a miss against 128.
        return (a0 * (1 - pose.blend) + a1 * pose.blend) * pose.opacity >= hitAlpha;
    }
    const bool prop = pose.variety == PoseVariety::journey && pose.kind >= firstPropKind;
    // Props share one sprite whatever their kind; the other poses that get here use their kind as
    // the sprite index.
    const PatrolSprite* sprite = spriteAt(prop ? propSprite : pose.kind);
    if (!sprite) return false;
    const bool trimmed = pose.variety != PoseVariety::journey && isTreeSprite(pose.kind);
    const int alpha = sprite->alpha(at.u, trimmed ? treeShownShare * at.v : at.v);
    // The faded foot of a tree lets shots through: at v 0.991 the factor is about 0.5, so even
    // full alpha stays just under the threshold.
    const double fade = trimmed ? std::clamp((1 - at.v) / treeFadeShare, 0.0, 1.0) : 1.0;
    return alpha * pose.opacity * fade >= hitAlpha;
}

}  // namespace tarvona
