/*
 * Turns the clay range into sporting clays by settling a flight number from 0 to 3 for each new
 * clay and by giving the scene its own name and mode label.
 */
#include "app/sport_scenes/sporting_model.h"

namespace tarvona {

std::unique_ptr<FlyingClay> SportingModel::createClay(int index, double launchTime, double lift, double speed,
                                                      double drift) {
    int flight = 0;
    if (motion) {
        flight = static_cast<int>(random.nextBelow(4));
    } else {
        switch (settings.direction) {
            case ClayDirection::right: flight = 0; break;
            case ClayDirection::left: flight = 1; break;
            case ClayDirection::away: flight = 2; break;
            // Clays 0 to 3 take flights 0 to 3, and clay 4 starts again at 0.
            case ClayDirection::random: flight = index % 4; break;
        }
    }
    return std::make_unique<SportingClay>(index, launchTime, drift, lift, speed, static_cast<SportingFlight>(flight));
}

std::string SportingModel::sceneName() const { return "Sporting Clays"; }

std::string SportingModel::modeLabel() const {
    return "Sporting / loty poprzeczne, wysoki łuk i zając / " + ClayModel::modeLabel();
}

}  // namespace tarvona
