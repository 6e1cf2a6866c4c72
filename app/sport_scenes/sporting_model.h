#pragma once

#include "app/clay_range/clay_model.h"
#include "app/sport_scenes/core/sporting_clay.h"

namespace tarvona {

// Sporting clays: the clay range with three machines across a lake and four
// flights. With the random trajectory each clay draws its flight; without it the
// direction chooses one (right: crossing right, left: crossing left, away: the
// high arc), and the random direction takes the four in turn. Main thread only.
class SportingModel : public ClayModel {
    Q_OBJECT
public:
    using ClayModel::ClayModel;

    std::string sceneName() const override;
    std::string modeLabel() const override;

protected:
    std::unique_ptr<FlyingClay> createClay(int index, double launchTime, double lift, double speed,
                                            double drift) override;
};

}  // namespace tarvona
