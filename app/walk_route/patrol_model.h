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

    // The rest of the run (stepping, spawns, shots, the session record and the
    // shell's texts) is not built yet: each of these throws std::logic_error.
    void advance(Size size, double dt) override;
    std::optional<int> shoot(Point point, Size size, const ArenaShotOptions& options = {}) override;
    std::optional<int> targetAt(Point point, Size size) const override;
    Point center(int slot, Size size) const override;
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
    int checkpointVersion() const override;
    std::string modeLabel() const override;
    std::string sceneName() const override;
    virtual std::vector<PatrolPose> poses(Size size) const;
    virtual PatrolPose enemyPose(int slot, Size size) const;
    virtual void spawnEncounter();
    virtual void handleArrival();
    virtual std::string encounterLabel(const PatrolEncounter& encounter) const;
    virtual std::string coverLabel(const PatrolCover& cover) const;
    virtual bool isExpired(const PatrolEncounter& encounter) const;
    virtual Json extraSessionDetails() const;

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
};

}  // namespace tarvona
