#pragma once

#include <optional>
#include <string>

#include "app/scene/arena_model.h"

namespace tarvona {

// The precision lab: a series of ten shots at one paper ring target on the
// photo range. With motion off (after construction) the target stands fixed;
// with motion on it is shown for `exposure` seconds, fading in and out over
// 0.2 s, then hidden for a 2 s break, over and over from the end of the ready
// delay. A shot scores the ring it lands in (1..10), a miss 0; the tenth shot,
// hit or miss, ends the run. Shots keep their position relative to the target
// centre in target radii (x to the right, y downwards) while the target was
// fully shown. There is no time limit. Main thread only.
class PrecisionModel : public ArenaModel {
    Q_OBJECT
public:
    static constexpr int seriesLength = 10;
    static constexpr double breakSeconds = 2;
    static constexpr double fadeSeconds = 0.2;
    static constexpr double shortestExposure = 1;
    static constexpr double longestExposure = 10;

    explicit PrecisionModel(QObject* parent = nullptr) : ArenaModel(parent) {}

    // Seconds the target is shown in each exposure cycle, 1..10; changed only
    // through changeExposure.
    double exposure = 3;

    // Adds delta to the exposure, kept within 1..10; notifies.
    void changeExposure(int delta);

    // Run time within the current exposure cycle of exposure + 2 s.
    double exposurePhase() const;
    // How much of the paper shows, 0..1: 1 with a fixed target.
    double visibility() const;
    // The target can be hit: always when fixed, else while fully shown.
    bool exposed() const;

    void advance(Size size, double dt) override;
    // Refuses (nothing recorded, nobody notified) a point that is not finite.
    std::optional<int> shoot(Point point, Size size, const ArenaShotOptions& options = {}) override;
    std::optional<int> targetAt(Point point, Size size) const override;
    Point center(int index, Size size) const override;
    double radius(Size size) const override;

    std::string sceneName() const override { return "Precision Lab"; }
    std::string scoringMode() const override { return "rings"; }
    int goalCount() const override { return seriesLength; }
    int cleared() const override;
    std::string modeLabel() const override;
    std::string hudLabel() const override { return "Strzały / punkty"; }
    std::string hudResult() const override;
    int progress() const override { return static_cast<int>(shots.size()); }
};

}  // namespace tarvona
