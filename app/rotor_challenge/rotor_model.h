#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/scene/arena_model.h"
#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// A plate knocked off the frame: where it was when hit and how fast it left.
struct RotorFall {
    Point center;    // the plate's centre at the moment of the hit
    Point velocity;  // pixels per second
};

// The rotor challenge: six round steel plates at the ends of six arms of a frame
// that turns on a post. Every plate that falls leaves the opposite side heavier,
// so the frame slows, speeds up or turns back. In motion (on after
// construction) the frame's balance is integrated while the run goes; in static
// mode it stands still and hit plates drop straight down. The engine records
// the shots, stores the hit times and finishes the run with the sixth plate.
// Angles are radians with y down, so a growing angle turns clockwise on screen.
// Main thread only.
class RotorModel : public ArenaModel {
    Q_OBJECT
public:
    static constexpr double startAngle = -0.25;
    static constexpr double startSpin = 0.65;  // radians per second
    // Sub-steps of the balance per second of run time.
    static constexpr double balanceRate = 120;

    explicit RotorModel(QObject* parent = nullptr);

    double angle = startAngle;
    double angularVelocity = startSpin;
    std::array<std::optional<RotorFall>, plateCount> falls{};

    // The frame's axle.
    static Point hub(Size size);
    // Distance from the hub to each plate's centre, target scale included.
    double arm(Size size) const;
    // The y of the ground line.
    static double groundY(Size size);
    Point center(int index, Size size) const override;
    // The plate radius: 0.21 of the arm.
    double radius(Size size) const override;
    // Equal sub-steps a frame of this much run time is integrated in.
    static int balanceSteps(double runTime);

    void reset(const ArenaResetOptions& options = {}) override;
    void advance(Size size, double dt) override;
    std::optional<int> shoot(Point point, Size size, const ArenaShotOptions& options = {}) override;
    std::optional<int> targetAt(Point point, Size size) const override;
    std::string sceneName() const override { return "Rotor Challenge"; }
    std::string modeLabel() const override;

private:
    void balanceStep(double h);
    void shootDemonstration(Size size);
};

}  // namespace tarvona
