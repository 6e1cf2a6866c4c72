/*
 * Loads what a drill page needs, one step after the other: the backdrop, the stored settings, then
 * a command player and a model made from them. drillLoad returns a function that can be called
 * again, and its calls share one DrillLoads and so one store. A null backdrop or absent settings
 * end the load with nullopt.
 */
#include "app/animated_drills/drill_screen.h"

#include "app/animated_drills/drill_assets.h"
#include "app/animated_drills/drill_model.h"
#include "app/animated_drills/drill_scene.h"
#include "app/animated_drills/drill_store.h"
#include "app/scene/training_center_games.h"
#include "app/training/native_command_audio.h"
#include "engine/qt_scheduler.h"

namespace tarvona {

namespace {

// What the page's loads share: the kind's settings store, made on first use.
struct DrillLoads {
    DrillKind kind;
    Scheduler& scheduler;  // the clock of the command player's reply limit
    // Stays null until a load reaches the settings step, so a load that fails at the backdrop
    // makes no store.
    std::unique_ptr<DrillStore> store;

    DrillStore& settingsStore() {
        if (!store) store = DrillStore::local(kind);
        return *store;
    }
};

using LoadDone = std::function<void(std::optional<GameSceneLoaded>)>;

// The backdrop, then the settings, then a new player and model.
GameSceneLoad drillLoad(DrillKind kind, Scheduler* scheduler) {
    // Each callback below holds a copy of this pointer, which keeps the kind, clock and store
    // alive until the last step is done. Without a given scheduler the main thread's is used.
    auto loads = std::make_shared<DrillLoads>(
        DrillLoads{kind, scheduler ? *scheduler : static_cast<Scheduler&>(QtScheduler::mainThread()), nullptr});
    return [loads](LoadDone done) {
        DrillAssets::load(loads->kind, [loads, done](const QImage& backdrop) {
            if (backdrop.isNull()) return done(std::nullopt);
            loads->settingsStore().load([loads, backdrop, done](SettingsLoad<DrillSettings> loaded) {
                if (!loaded.settings) return done(std::nullopt);
                // The player has no owner until setParent below, so no early return may be put
                // between the two.
                auto* audio = new NativeCommandAudio(loads->scheduler);
                auto model = std::make_unique<DrillModel>(loads->kind, *loaded.settings, audio);
                audio->setParent(model.get());  // the player lives as long as its model
                done(GameSceneLoaded{drillScene(loads->kind, backdrop, std::move(model), loads->settingsStore())});
            });
        });
    };
}

GameScreenTexts drillTexts(DrillKind kind) {
    return {
        .title = QString::fromStdString(DrillInfo::of(kind).title),
        .failure = QStringLiteral("Nie udało się wczytać sceny."),
        .retry = QStringLiteral("PONÓW"),
    };
}

}  // namespace

DrillScreen::DrillScreen(DrillKind kind, const TrainingCenterGameContext& context, QWidget* parent)
    : DrillScreen(kind,
                  ReactiveSceneInputs{.calibrationReady = context.calibrationReady,
                                      .audio = context.timerAudio,
                                      .timerStore = context.timerStore,
                                      .scheduler = context.scheduler},
                  parent) {}

DrillScreen::DrillScreen(DrillKind kind, ReactiveSceneInputs inputs, QWidget* parent)
    : GameScreenPage(drillTexts(kind), drillLoad(kind, inputs.scheduler), std::move(inputs), parent), _kind(kind) {}

}  // namespace tarvona
