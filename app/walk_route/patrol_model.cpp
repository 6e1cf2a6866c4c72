#include "app/walk_route/patrol_model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/walk_route/core/walk_world.h"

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

[[noreturn]] void runNotBuilt(const char* operation) {
    throw std::logic_error(std::string("PatrolModel::") + operation + ": the walk run is not built yet");
}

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
    world.clear();
    worldSeed = static_cast<int>(random.nextBelow(worldSeeds));
    nextSpawn = 2.0;
    outcome.reset();
    ArenaResetOptions walking = options;
    walking.motion = true;
    ArenaModel::reset(walking);
}

// The run -------------------------------------------------------------------

void PatrolModel::advance(Size, double) { runNotBuilt("advance"); }
std::optional<int> PatrolModel::shoot(Point, Size, const ArenaShotOptions&) { runNotBuilt("shoot"); }
std::optional<int> PatrolModel::targetAt(Point, Size) const { runNotBuilt("targetAt"); }
Point PatrolModel::center(int, Size) const { runNotBuilt("center"); }
ArenaSession PatrolModel::snapshot(const ArenaSnapshotOptions&) const { runNotBuilt("snapshot"); }
int PatrolModel::goalCount() const { runNotBuilt("goalCount"); }
int PatrolModel::cleared() const { runNotBuilt("cleared"); }
int PatrolModel::progress() const { runNotBuilt("progress"); }
double PatrolModel::progressFraction() const { runNotBuilt("progressFraction"); }
std::string PatrolModel::progressLabel() const { runNotBuilt("progressLabel"); }
std::string PatrolModel::progressValueLabel() const { runNotBuilt("progressValueLabel"); }
std::string PatrolModel::progressGoalLabel() const { runNotBuilt("progressGoalLabel"); }
std::string PatrolModel::hudLabel() const { runNotBuilt("hudLabel"); }
std::string PatrolModel::hudResult() const { runNotBuilt("hudResult"); }
std::string PatrolModel::scoringMode() const { runNotBuilt("scoringMode"); }
int PatrolModel::checkpointVersion() const { runNotBuilt("checkpointVersion"); }
std::string PatrolModel::modeLabel() const { runNotBuilt("modeLabel"); }
std::string PatrolModel::sceneName() const { runNotBuilt("sceneName"); }
std::vector<PatrolPose> PatrolModel::poses(Size) const { runNotBuilt("poses"); }
PatrolPose PatrolModel::enemyPose(int, Size) const { runNotBuilt("enemyPose"); }
void PatrolModel::spawnEncounter() { runNotBuilt("spawnEncounter"); }
void PatrolModel::handleArrival() { runNotBuilt("handleArrival"); }
std::string PatrolModel::encounterLabel(const PatrolEncounter&) const { runNotBuilt("encounterLabel"); }
std::string PatrolModel::coverLabel(const PatrolCover&) const { runNotBuilt("coverLabel"); }
bool PatrolModel::isExpired(const PatrolEncounter&) const { runNotBuilt("isExpired"); }
Json PatrolModel::extraSessionDetails() const { runNotBuilt("extraSessionDetails"); }

// Walk and camera -------------------------------------------------------------

double PatrolModel::distance() const { return elapsed() * settings.speed; }

double PatrolModel::cameraX() const { return pathX(elapsed() * settings.speed); }

Point PatrolModel::cameraOffset(Size size) const {
    if (!settings.sway || awaitSignal || clock - runStart < readyDelay) return {};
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
    if (index < 0 || index >= static_cast<int>(assets->sprites.size())) return nullptr;
    return &assets->sprites[index];
}

PatrolPose PatrolModel::coverPose(const PatrolCover& cover, Size size) const {
    const double depth = cover.z - distance();
    const Point ground = project(size, cover.x, depth);
    const double full = focal(size) * cover.height / depth;
    const PatrolSprite* sprite = spriteAt(cover.sprite);
    const double width = sprite ? sprite->aspect() * full : 0;
    const double shown = isTreeSprite(cover.sprite) ? treeShownShare * full : full;
    PatrolPose pose;
    pose.rect = {ground.x - width / 2, ground.y - shown, ground.x + width / 2, ground.y};
    pose.depth = depth;
    pose.shear = std::sin(1.3 * elapsed() + cover.id) * (cover.sprite == 2 ? 0.014 : 0.003);
    pose.kind = cover.sprite;
    pose.flip = cover.flipped;
    pose.id = cover.id;
    return pose;
}

bool PatrolModel::contains(const PatrolPose& pose, Point point) const {
    const PoseFractions at = poseFractions(pose, point);
    const bool figure = pose.kind >= firstFigureKind &&
                        (pose.variety == PoseVariety::plain ||
                         (pose.variety == PoseVariety::journey && pose.kind < firstPropKind));
    if (figure) {
        const int sheet = pose.kind - firstFigureKind;
        if (sheet >= static_cast<int>(assets->actors.size())) return false;
        const PedestrianMask& mask = assets->actors[sheet]->mask();
        const int a0 = mask.alphaAt(pose.frame, at.u, at.v);
        const int a1 = mask.alphaAt((pose.frame + 1) % walkFrameCount, at.u, at.v);
        return (a0 * (1 - pose.blend) + a1 * pose.blend) * pose.opacity >= hitAlpha;
    }
    const bool prop = pose.variety == PoseVariety::journey && pose.kind >= firstPropKind;
    const PatrolSprite* sprite = spriteAt(prop ? propSprite : pose.kind);
    if (!sprite) return false;
    const bool trimmed = pose.variety != PoseVariety::journey && isTreeSprite(pose.kind);
    const int alpha = sprite->alpha(at.u, trimmed ? treeShownShare * at.v : at.v);
    const double fade = trimmed ? std::clamp((1 - at.v) / treeFadeShare, 0.0, 1.0) : 1.0;
    return alpha * pose.opacity * fade >= hitAlpha;
}

}  // namespace tarvona
