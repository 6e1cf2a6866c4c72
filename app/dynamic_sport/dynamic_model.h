#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene/arena_model.h"
#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// The dynamic sport scene: six cardboard silhouettes on the photo range, each to
// be hit once. In motion (on after construction) targets 0 and 1 turn about
// their vertical axis, 2 and 3 swing from a gantry, and 4 and 5 are carried
// sideways, partly behind a cover that stops shots; in static mode all six face
// front on their base points. The engine's shooting, demonstration, fall and
// finish apply unchanged. Main thread only.
class DynamicSportModel : public ArenaModel {
    Q_OBJECT
public:
    enum class Role { turning, pendulum, carried };

    explicit DynamicSportModel(QObject* parent = nullptr);

    static Role role(int index);
    // Fractions of the scene where each target stands when nothing moves it.
    static Point basePoint(int index);

    // Run time for the motion: 0 while awaiting the signal and before ready.
    double motionTime() const;
    // Swing of a pendulum target in radians; 0 for the others and in static mode.
    double angle(int index) const;
    // Visible width factor of a turning target, 0.22..1; 1 for the others.
    double facing(int index) const;
    double targetHeight(Size size) const;
    Point center(int index, Size size) const override;
    // The cover in front of the carried targets; shots into it miss.
    Rect cover(Size size) const;
    // The silhouette's corners as drawn now: turned, swung, rising or falling.
    std::vector<Point> outline(int index, Size size) const;

    std::optional<int> targetAt(Point point, Size size) const override;
    std::string sceneName() const override { return "Dynamic Sport"; }
    std::string modeLabel() const override;
};

}  // namespace tarvona
