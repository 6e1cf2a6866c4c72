#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/arena_model.h"
#include "app/walk_route/core/patrol_records.h"
#include "app/walk_route/core/patrol_settings.h"
#include "app/walk_route/patrol_assets.h"
#include "engine/core/json.h"
#include "engine/core/seeded_random.h"

namespace tarvona {

// The scene model of the forest patrol and the engine of every walk route. The
// shooter stands still while the view walks along a winding forest path at the
// settings' speed, past pines, birches and shrubs generated segment by segment
// from a seed drawn at each reset; opponents step out from behind them.
//
// Lengths are metres, times seconds, screen positions pixels of the scene's
// canvas. Active time is elapsed(). Every operation below is virtual, and each
// one calls the others through the object, so a journey changes the walk by
// overriding them. Main thread only.
class PatrolModel : public ArenaModel {
    Q_OBJECT
public:
    static constexpr int slotCount = 2;

    // seed feeds the run's generator; none takes one from the system's entropy.
    PatrolModel(std::shared_ptr<const PatrolAssets> assets, PatrolSettings settings,
                std::optional<std::uint64_t> seed = std::nullopt, QObject* parent = nullptr);

    std::shared_ptr<const PatrolAssets> assets;  // never null
    PatrolSettings settings;                     // replaced between runs by the settings dialog
    SeededRandom random;                         // every random choice of the run but the world layout
    std::array<std::optional<PatrolEncounter>, slotCount> encounterSlots;  // opponents on stage
    std::vector<PatrolEncounter> encounters;                               // every opponent of the run in spawn order
    mutable std::map<int, std::vector<PatrolCover>> world;                 // generated segments by index
    int worldSeed = 0;                                                     // 0..999999, drawn at each reset
    double nextSpawn = 2.0;                                                // active time of the next spawn attempt
    std::optional<std::string> outcome;  // "time_limit", "reached_player", "shot_limit"

    // The path's centre line at world position z.
    static double pathX(double z);

    // The run: a new world seed, no opponents; a walk stays in motion whatever
    // motion asks.
    void reset(const ArenaResetOptions& options = {}) override;

    // One frame: the spawns, arrivals and the time limit that fall inside dt are
    // handled at their own instants in time order (at one instant an arrival
    // before a spawn; a deadline on the time limit loses to it), then the
    // demonstration aims. Nothing happens, not even a notification, while paused
    // or for a dt that is not a finite number above 0.
    void advance(Size size, double dt) override;
    // A shot: 5 points and the reaction time from the spawn on a hit, 0 points on
    // a miss; refused while shots do not count or for a point that is not finite.
    std::optional<int> shoot(Point point, Size size, const ArenaShotOptions& options = {}) override;
    // The slot of the opponent the point hits: the nearest pose under the point
    // decides, so a cover in front stops the shot.
    std::optional<int> targetAt(Point point, Size size) const override;
    // The middle of the opponent's picture, or of the canvas for an empty slot.
    Point center(int slot, Size size) const override;
    // The run with its settings, the distance walked and every encounter.
    ArenaSession snapshot(const ArenaSnapshotOptions& options = {}) const override;
    int goalCount() const override;
    int cleared() const override;
    int progress() const override;
    double progressFraction() const override;
    std::string progressLabel() const override;
    std::string progressValueLabel() const override;
    std::string progressGoalLabel() const override;
    std::string hudLabel() const override;
    std::string hudResult() const override;
    std::string scoringMode() const override;
    bool continuousProgress() const override;
    int checkpointVersion() const override;
    std::string modeLabel() const override;
    std::string sceneName() const override;
    // What the painters draw this frame, farthest first: the covers more than
    // 0.65 m ahead and, once the run is ready, the opponents (a hit one while it falls).
    virtual std::vector<PatrolPose> poses(Size size) const;
    // The opponent in the slot as it stands now; the slot must hold one.
    virtual PatrolPose enemyPose(int slot, Size size) const;
    // The slots that hold an opponent not hit, in slot order.
    virtual std::vector<int> activeEnemies() const;
    // One spawn attempt behind a free hideout ahead; the next attempt is planned
    // whether or not this one found a slot and a cover.
    virtual void spawnEncounter();
    // An active opponent reached its deadline: the forest patrol's run ends.
    virtual void handleArrival();
    virtual std::string encounterLabel(const PatrolEncounter& encounter) const;
    virtual std::string coverLabel(const PatrolCover& cover) const;
    // An expired encounter's hit is left out of the record.
    virtual bool isExpired(const PatrolEncounter& encounter) const;
    // Entries added to the record's settings after "distance".
    virtual Json extraSessionDetails() const;

    // Seconds as m:ss, rounded up: 150 gives "2:30", 0.2 gives "0:01".
    static std::string clockText(double seconds);

    // Metres walked: active time × speed.
    virtual double distance() const;
    // The camera's lateral position: on the path where the walker is.
    virtual double cameraX() const;
    // The walking sway added to every projected point, in pixels: none with
    // sway off, while awaiting the signal or before the ready delay has passed.
    virtual Point cameraOffset(Size size) const;
    // Focal length in pixels.
    virtual double focal(Size size) const;
    // Screen position of a point x metres across, depth (above 0) metres ahead
    // and height metres above the ground, seen from an eye 1.65 m high looking
    // level at a horizon at 0.43 of the height.
    virtual Point project(Size size, double x, double depth, double height = 0) const;
    // The covers of the segments from one behind the walker to nine ahead, in
    // order, generated when first needed; segments outside two behind to twelve
    // ahead leave the cache.
    virtual std::vector<PatrolCover> worldObjects() const;
    // Where and how a cover stands on screen now.
    virtual PatrolPose coverPose(const PatrolCover& cover, Size size) const;
    // Whether the point lies on an opaque pixel (alpha 128 or more after the
    // pose's blend and opacity) of the pose as drawn.
    virtual bool contains(const PatrolPose& pose, Point point) const;

    // The covers of one segment of the current layout.
    std::vector<PatrolCover> _segment(int segment) const;

private:
    const PatrolSprite* spriteAt(int index) const;
    // The slots the settings use: settings.opponents, at most slotCount.
    int usedSlots() const;
    // The earliest deadline of the active opponents; infinite without one.
    double nextDeadline() const;
    // The demonstration's shots at opponents at least 1.3 s old that show.
    void shootDemonstration(Size size);
    // Records the hit in the slot and in the run's list of encounters.
    void markHit(int slot, double at);
};

}  // namespace tarvona
