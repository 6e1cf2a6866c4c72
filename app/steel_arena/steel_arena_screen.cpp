/*
 * Supplies the fixed description of one scene, with its texts, storage key, model factory and
 * painting functions, and hands it to the screen's base class. Both constructors end in the one
 * that takes inputs, and the definition is set there.
 */
#include "app/steel_arena/steel_arena_screen.h"

#include "app/steel_arena/arena_environment_painter.h"
#include "app/scene/arena_model.h"
#include "app/steel_arena/arena_targets_painter.h"
#include "app/scene/reactive_scene_definition.h"
#include "app/scene/training_center_games.h"

namespace tarvona {

std::shared_ptr<const ReactiveSceneDefinition> steelArenaDefinition() {
    // Built on the first call and shared by later ones; the language runs this initialisation once
    // even when several threads call.
    static const auto definition = [] {
        // The function below holds a shared pointer to it, so one painter serves every repaint and
        // lives as long as the definition.
        auto environment = std::make_shared<ArenaEnvironmentPainter>();
        return std::make_shared<const ReactiveSceneDefinition>(ReactiveSceneDefinition::Fields{
            .impactSound = false,
            .modeToggle = true,
            .staticLabel = "STATYCZNE",
            .title = "STEEL ARENA",
            .subtitle = "Sześć celów. Jeden rytm.",
            .sceneLabel = "SCENA 01 / STEEL",
            .category = "STEEL",
            .storageKey = "steel_arena_sessions",
            .motionLabel = "WAHADŁO",
            .hitSound = "steelHit",
            .help = "Wybierz WAHADŁO, aby uruchomić płynny ruch celów.",
            .createModel = [] { return std::make_unique<ArenaModel>(); },
            .environment = [environment](QPainter& canvas, QSizeF size) { environment->paint(canvas, size); },
            .targetsPainter =
                [](ArenaModel& model) -> SceneTargetsPaint {
                // Both functions keep their own copy of this painter, so neither refers to the
                // local one after the return.
                const ArenaTargetsPainter painter(model);
                return {[painter](QPainter& canvas, QSizeF size) { painter.paint(canvas, size); },
                        [painter](QSizeF size) { return painter.paintedAreas(size); }};
            },
        });
    }();
    return definition;
}

SteelArenaScreen::SteelArenaScreen(const TrainingCenterGameContext& context, QWidget* parent)
    : SteelArenaScreen(ReactiveSceneInputs{.calibrationReady = context.calibrationReady,
                                           .audio = context.timerAudio,
                                           .timerStore = context.timerStore,
                                           .scheduler = context.scheduler},
                       parent) {}

SteelArenaScreen::SteelArenaScreen(ReactiveSceneInputs inputs, QWidget* parent)
    : ReactiveTrainingScreen((inputs.definition = steelArenaDefinition(), std::move(inputs)), parent) {}

}  // namespace tarvona
