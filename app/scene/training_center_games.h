#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "app/stage/core/stage_configuration.h"

namespace tarvona {

class NativeTimerAudio;
class Scheduler;
class TimerSettingsStore;

// What a built-in game's card opens its screen with: the training centre (the
// screen is pushed onto the root above the home), the centre's calibration-ready
// flag and the home's timer audio, timer settings store and clock, or none of
// the three when no home lies under the centre.
struct TrainingCenterGameContext {
    QWidget* centre = nullptr;
    bool calibrationReady = false;
    NativeTimerAudio* timerAudio = nullptr;
    TimerSettingsStore* timerStore = nullptr;
    Scheduler* scheduler = nullptr;  // the home's clock; none: the main thread's
};

// A built-in game of the training centre: its card comes before the cards of
// the home's stages, in the order of listPosition, and opens the game's own
// screen. The record gives the card's name, description and category (a record
// with builtIn set is shown in the language in force).
struct TrainingCenterGame {
    int listPosition = 0;
    StageConfiguration record;
    // The card's picture; the record's background when unset.
    std::function<QWidget*()> picture;
    std::function<void(const TrainingCenterGameContext& context)> open;
};

// The registered games, ordered by listPosition.
const std::vector<TrainingCenterGame>& trainingCenterGames();

// Registers a game, as a static object in the game's own file:
//
//   const TrainingCenterGameRegistrar steelArenaCard({.listPosition = 1, .record = ..., .open = ...});
class TrainingCenterGameRegistrar {
public:
    explicit TrainingCenterGameRegistrar(TrainingCenterGame game);
};

}  // namespace tarvona
