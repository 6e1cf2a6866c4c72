#pragma once

#include <memory>

#include "app/scene/reactive_training_screen.h"

namespace tarvona {

class ReactiveSceneDefinition;
struct TrainingCenterGameContext;

// The steel arena's scene: six steel plates on a beam in an indoor range, shot
// in any order, the run ending when all six are down. The model is the plain
// ArenaModel; the look is ArenaEnvironmentPainter's and ArenaTargetsPainter's.
// Its sessions are stored under "steel_arena_sessions". One constant of the
// process.
std::shared_ptr<const ReactiveSceneDefinition> steelArenaDefinition();

// The scene shell given the steel arena's definition: no history of the
// caller's and no laser key of its own (the shell keeps "steel_arena_sessions"
// and tunes the laser under "training:steel_arena_sessions"). The context's
// timer audio, timer settings store and clock are the home's, or none without a
// home; they must outlive the screen.
class SteelArenaScreen : public ReactiveTrainingScreen {
    Q_OBJECT
public:
    explicit SteelArenaScreen(const TrainingCenterGameContext& context, QWidget* parent = nullptr);
    // The same with the inputs of tests and still pictures (scheduler, frame source).
    explicit SteelArenaScreen(ReactiveSceneInputs inputs, QWidget* parent = nullptr);
};

}  // namespace tarvona
