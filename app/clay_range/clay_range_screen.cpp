/*
 * Builds the clay range's page around a load that runs as a chain of callbacks and reports nothing
 * at the first step that fails. The callbacks share one state object, so a repeated load reuses
 * the settings store and, once made, the scene definition. The two constructors differ only in
 * where the scene's inputs come from.
 */
#include "app/clay_range/clay_range_screen.h"

#include "app/clay_range/clay_assets.h"
#include "app/clay_range/clay_model.h"
#include "app/clay_range/clay_scene.h"
#include "app/clay_range/clay_settings_store.h"
#include "app/scene/training_center_games.h"

namespace tarvona {

namespace {

// What the page's loads share: the settings store, made on first use, and the
// scene, made on the first success.
struct ClayRangeLoads {
    std::unique_ptr<ClaySettingsStore> store;
    // The scene's settings opener keeps a reference to the store, so the definition is declared
    // after it and released first.
    std::shared_ptr<const ReactiveSceneDefinition> definition;

    ClaySettingsStore& settingsStore() {
        if (!store) store = ClaySettingsStore::local();
        return *store;
    }
};

using LoadDone = std::function<void(std::optional<GameSceneLoaded>)>;

void loadSettings(const std::shared_ptr<ClayRangeLoads>& loads, const QImage& meadow, const LoadDone& done) {
    loads->settingsStore().load([loads, meadow, done](SettingsLoad<ClaySettings> loaded) {
        if (!loaded.settings) return done(std::nullopt);
        // A later success hands out the same definition with its existing model; the settings just
        // read are then used only as proof that the load worked.
        if (!loads->definition) {
            loads->definition =
                clayScene(meadow, std::make_unique<ClayModel>(*loaded.settings), loads->settingsStore());
        }
        done(GameSceneLoaded{loads->definition});
    });
}

// The machine, then the meadow, then the settings.
GameSceneLoad clayRangeLoad() {
    // Made once per page rather than once per load, and captured by value so that it lives as long
    // as a callback still needs it.
    auto loads = std::make_shared<ClayRangeLoads>();
    return [loads](LoadDone done) {
        ClayAssets::loadLauncher([loads, done](const QImage& launcher) {
            // A null picture ends the chain here, so the settings are not read for a scene that
            // could not be drawn.
            if (launcher.isNull()) return done(std::nullopt);
            ClayAssets::load([loads, done](const QImage& meadow) {
                if (meadow.isNull()) return done(std::nullopt);
                loadSettings(loads, meadow, done);
            });
        });
    };
}

const GameScreenTexts clayRangeTexts{
    .title = QStringLiteral("RZUTKI — CLAY RANGE"),
    .failure = QStringLiteral("Nie udało się wczytać sceny lub ustawień."),
    .retry = QStringLiteral("PONÓW"),
};

}  // namespace

ClayRangeScreen::ClayRangeScreen(const TrainingCenterGameContext& context, QWidget* parent)
    : ClayRangeScreen(ReactiveSceneInputs{.calibrationReady = context.calibrationReady,
                                          .audio = context.timerAudio,
                                          .timerStore = context.timerStore,
                                          .scheduler = context.scheduler},
                      parent) {}

ClayRangeScreen::ClayRangeScreen(ReactiveSceneInputs inputs, QWidget* parent)
    : GameScreenPage(clayRangeTexts, clayRangeLoad(), std::move(inputs), parent) {}

}  // namespace tarvona
