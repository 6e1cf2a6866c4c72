#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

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

// The open routine of a built-in scenario of the training centre, found by its
// card's identity key ("steel-arena-card", "drill-command-card" …): it pushes the
// scenario's own screen above the home.
struct TrainingCenterGame {
    std::string identityKey;
    std::function<void(const TrainingCenterGameContext& context)> open;
};

// The open routine registered for the identity key; empty when no screen of
// that scenario has registered one (its card cannot be opened yet).
std::function<void(const TrainingCenterGameContext& context)> trainingCenterGameOpener(std::string_view identityKey);

// Registers a scenario's open routine, as a static object in the scenario's own
// file. A second routine for one key stands in for the first while it lives (a
// test's page, say); going, it gives the key back to the routine it replaced:
//
//   const TrainingCenterGameRegistrar steelArenaCard({.identityKey = "steel-arena-card", .open = ...});
class TrainingCenterGameRegistrar {
public:
    explicit TrainingCenterGameRegistrar(TrainingCenterGame game);
    ~TrainingCenterGameRegistrar();
    TrainingCenterGameRegistrar(const TrainingCenterGameRegistrar&) = delete;
    TrainingCenterGameRegistrar& operator=(const TrainingCenterGameRegistrar&) = delete;

private:
    std::string _identityKey;
    std::function<void(const TrainingCenterGameContext& context)> _replaced;
};

}  // namespace tarvona
