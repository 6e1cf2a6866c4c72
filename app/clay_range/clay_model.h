#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/clay_range/core/clay_settings.h"
#include "app/clay_range/core/flying_clay.h"
#include "app/scene/arena_model.h"
#include "engine/core/seeded_random.h"

namespace tarvona {

// The clay range: a machine throws clays, singly or in pairs, on a fixed or
// random schedule; the shooter hits them in flight. A run ends after a number of
// clays (once the last one is hit or has escaped), of shots, or of minutes. The
// base flag motion means a random trajectory here: every clay draws its own
// direction, spread and rise. Also the base of sporting clays, which changes the
// clay each launch makes. Main thread only.
class ClayModel : public ArenaModel {
    Q_OBJECT
public:
    // Without a seed the generator starts from the system's entropy.
    explicit ClayModel(ClaySettings settings, std::optional<std::uint64_t> seed = std::nullopt,
                       QObject* parent = nullptr);

    static constexpr double firstLaunch = 0.65;

    ClaySettings settings;                            // read live by every rule, also mid-run
    SeededRandom random;                              // never reseeded
    std::vector<std::unique_ptr<FlyingClay>> clays;   // this run's clays in launch order
    double nextLaunch = firstLaunch;                  // elapsed time of the next launch
    std::optional<std::string> outcome;               // "time_limit", "target_limit" or "shot_limit"

    void reset(const ArenaResetOptions& options = {}) override;
    void advance(Size size, double dt) override;
    std::optional<int> shoot(Point point, Size size, const ArenaShotOptions& options = {}) override;
    // The newest flying clay under the point.
    std::optional<int> targetAt(Point point, Size size) const override;
    ArenaSession snapshot(const ArenaSnapshotOptions& options = {}) const override;

    std::string sceneName() const override;
    std::string scoringMode() const override;
    int goalCount() const override;
    int cleared() const override;
    std::string modeLabel() const override;
    std::string hudLabel() const override;
    std::string hudResult() const override;
    int progress() const override;
    double progressFraction() const override;
    std::string progressGoalLabel() const override;
    std::string progressLabel() const override;
    bool continuousProgress() const override;

    int launched() const { return static_cast<int>(clays.size()); }
    int escaped() const;
    int resolved() const { return cleared() + escaped(); }
    // The size factor of every clay: the scene's target scale times the settings' clay scale.
    double clayScale() const { return targetScale * settings.clayScale; }
    // Between the ready delay and the finish, not waiting and not paused.
    bool running() const;

protected:
    // The clay of one launch; subclasses make their own kind and may draw from random.
    virtual std::unique_ptr<FlyingClay> createClay(int index, double launchTime, double lift, double speed,
                                                    double drift);

private:
    void _launch(double at);
    void _finish(const char* reason);
    // The latest moment at which a clay of the run is hit or escapes.
    double lastResolution() const;
    double timeLimit() const { return settings.minutes * 60; }
    // A targets run whose clays have all been launched.
    bool allLaunched() const;
    // Ends a targets run once its clays are resolved, dating the end to the last resolution.
    void finishTargetsRun();
};

}  // namespace tarvona
