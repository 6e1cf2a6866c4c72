#pragma once

#include <QPainterPath>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/sport_scenes/core/sport_kind.h"
#include "app/sport_scenes/core/sport_settings.h"
#include "app/scene/arena_model.h"
#include "engine/core/seeded_random.h"

namespace tarvona {

// Where a hit plate starts its fall and how fast it leaves, in pixels per second.
struct SportFallPath {
    Point start;
    Point velocity;
};

// Named arguments of the sport model's construction.
struct SportModelOptions {
    SportSettings settings{};
    double adaptiveInterval = 1.1;         // the rival's pace from past duels, seconds
    std::optional<std::uint64_t> seed{};   // none: the generator starts from the system's entropy
};

// Four sport scenes on one model: the Texas star (five plates on a star that
// turns once it loses its balance), poppers that release pendulums behind wooden
// covers, a mechanical range of six numbered targets shown one at a time, and a
// duel against a rival who knocks down his own lane on a schedule. Sport scenes
// open in motion. Sizes are pixels of the W × H scene area, angles radians with
// y pointing down, run times the engine's elapsed seconds. Main thread only.
class SportModel : public ArenaModel {
    Q_OBJECT
public:
    static constexpr int pendulumPairs = 3;
    static constexpr double initialStarAngle = -1.7307963267948965;  // arm 0 leans 0.16 rad left of up

    explicit SportModel(SportKind kind, SportModelOptions options = {}, QObject* parent = nullptr);

    const SportKind kind;
    SportSettings settings;            // replaced by the settings dialog, used from the next reset
    SeededRandom random;               // never reseeded
    double adaptiveInterval;           // the rival's pace for the "adaptive" difficulty
    double starAngle = initialStarAngle;
    double starSpin = 0;               // rad/s
    std::array<std::optional<double>, pendulumPairs> pendulumRelease{};  // run time each pendulum swings free
    std::map<int, SportFallPath> fallPaths;                             // by target index
    std::array<int, 6> cycleOrder{0, 1, 2, 3, 4, 5};                     // exposure order of this run
    std::vector<double> rivalTimes;                                     // run times of the rival's six hits
    std::optional<std::string> outcome;  // "targets_cleared", "duel_win", "duel_loss" or "time_limit"

    void reset(const ArenaResetOptions& options = {}) override;
    void advance(Size size, double dt) override;
    std::optional<int> shoot(Point point, Size size, const ArenaShotOptions& options = {}) override;
    // The topmost available target whose outline holds the point; none while no
    // shot counts, and none through a pendulum cover.
    std::optional<int> targetAt(Point point, Size size) const override;
    Point center(int index, Size size) const override;
    double radius(Size size) const override;
    ArenaSession snapshot(const ArenaSnapshotOptions& options = {}) const override;

    std::string sceneName() const override;
    std::string scoringMode() const override;
    int goalCount() const override;
    int cleared() const override;
    std::string modeLabel() const override;

    // Ends the run with the outcome at the current clock; does not notify.
    void finish(const std::string& outcomeKey);

    // Geometry and state of the targets.
    Point hub(Size size) const;
    double arm(Size size) const;
    Point duelCenter(int index, Size size, bool rival) const;
    Rect cover(int pair, Size size) const;
    // The target's outline: a popper, a pendulum's octagon or an ellipse (narrowed
    // on a turning turntable); in the duel on the player's lane unless rival.
    QPainterPath targetPath(int index, Size size, bool rival = false) const;
    // How far the target faces the shooter, 0..1: the mechanical range's window in motion, else 1.
    double exposure(int index) const;
    bool available(int index) const;
    // The rival's seconds per plate.
    double rivalInterval() const;
    // The rival's plates down by now.
    int rivalHits() const;

private:
    double pendulumAngle(int pair) const;
    // Turns the star by one frame step in sub-steps of at most 1/120 s.
    void turnStar(double step);
    void shootDemonstration(Size size);
    // Ends the run at the run time deadline exactly: the clock is set so that elapsed() gives it.
    void finishAt(double deadline, const std::string& outcomeKey);
};

}  // namespace tarvona
