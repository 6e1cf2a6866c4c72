/*
 * Loads one sport scene for its page and takes it down in a fixed order. The load is a chain of
 * callbacks that ends in finish(), which builds the scene and delivers it together with the
 * history. A missing photo, machine picture or settings ends the chain early with an empty result.
 * The steps share one SportSceneLoads, so a retry reuses the history and stores already made, and
 * a pending callback keeps them alive.
 */
#include "app/sport_scenes/sport_scene_screen.h"

#include "app/clay_range/clay_assets.h"
#include "app/clay_range/clay_settings_store.h"
#include "app/scene/arena_history.h"
#include "app/scene/reactive_scene_definition.h"
#include "app/scene/reactive_training_screen.h"
#include "app/scene/training_center_games.h"
#include "app/sport_scenes/core/adaptive_rival.h"
#include "app/sport_scenes/sport_assets.h"
#include "app/sport_scenes/sport_model.h"
#include "app/sport_scenes/sport_scene.h"
#include "app/sport_scenes/sport_settings_store.h"
#include "app/sport_scenes/sporting_model.h"

namespace tarvona {

// What the page's loads share, each made on first use.
struct SportSceneLoads {
    SportKind kind;
    std::shared_ptr<ArenaHistory> history{};
    // Once made, a store is kept and not replaced: the scenes built by earlier loads hold
    // references to it.
    std::unique_ptr<SportSettingsStore> store{};
    std::unique_ptr<ClaySettingsStore> clayStore{};

    ArenaHistory& sceneHistory() {
        if (!history) history = ArenaHistory::local(SportInfo::of(kind).storageKey);
        return *history;
    }
    SportSettingsStore& settingsStore() {
        if (!store) store = SportSettingsStore::local(kind);
        return *store;
    }
    ClaySettingsStore& claySettingsStore() {
        if (!clayStore) clayStore = ClaySettingsStore::sportingClays();
        return *clayStore;
    }
};

namespace {

using LoadDone = std::function<void(std::optional<GameSceneLoaded>)>;

// sportScene takes both stores by reference, so both are made here whatever the kind; the one that
// the kind does not use has not been loaded. The history is already set, because sportLoad went
// through sceneHistory() first.
void finish(const std::shared_ptr<SportSceneLoads>& loads, const QImage& image, std::unique_ptr<ArenaModel> model,
            const LoadDone& done) {
    done(GameSceneLoaded{
        sportScene(loads->kind, image, loads->claySettingsStore(), std::move(model), loads->settingsStore()),
        loads->history});
}

// The machine, the clay settings and the sporting model.
void loadClays(const std::shared_ptr<SportSceneLoads>& loads, const QImage& image, const LoadDone& done) {
    // The picture is only tested here, not passed on; without it the load fails before the
    // settings are read. The lambdas capture copies because they may run after this function has
    // returned.
    ClayAssets::loadLauncher([loads, image, done](const QImage& launcher) {
        if (launcher.isNull()) return done(std::nullopt);
        loads->claySettingsStore().load([loads, image, done](SettingsLoad<ClaySettings> loaded) {
            if (!loaded.settings) return done(std::nullopt);
            finish(loads, image, std::make_unique<SportingModel>(*loaded.settings), done);
        });
    });
}

// The kind's settings and its sport model, the rival paced by the history read.
void loadSport(const std::shared_ptr<SportSceneLoads>& loads, const QImage& image, const LoadDone& done) {
    loads->settingsStore().load([loads, image, done](SettingsLoad<SportSettings> loaded) {
        if (!loaded.settings) return done(std::nullopt);
        // The sessions are read here because sportLoad puts the history's load before this step;
        // asked earlier, they could lack the past duels. The pace is worked out for each kind that
        // comes this way, not just for the duel.
        const double rival = adaptiveRivalInterval(loads->sceneHistory().sessions());
        auto model = std::make_unique<SportModel>(
            loads->kind, SportModelOptions{.settings = *loaded.settings, .adaptiveInterval = rival});
        finish(loads, image, std::move(model), done);
    });
}

// The photo, then the history, then the kind's own part.
GameSceneLoad sportLoad(std::shared_ptr<SportSceneLoads> loads) {
    // Each call runs the whole chain again on the same loads. A null photo ends it before
    // sceneHistory() is reached, so a first load that fails there leaves the page without a
    // history.
    return [loads](LoadDone done) {
        SportAssets::shared().load(loads->kind, [loads, done](const QImage& image) {
            if (image.isNull()) return done(std::nullopt);
            // This callback carries no result, so the chain goes on in the same way whether or not
            // the history could be read.
            loads->sceneHistory().load([loads, image, done] {
                if (loads->kind == SportKind::sporting) return loadClays(loads, image, done);
                loadSport(loads, image, done);
            });
        });
    };
}

GameScreenTexts textsOf(SportKind kind) {
    return {.title = QString::fromStdString(SportInfo::of(kind).displayName),
            .failure = QStringLiteral("Nie udało się wczytać sceny."),
            .retry = QStringLiteral("PONÓW"),
            .titleTranslated = false};
}

}  // namespace

// The definition is null at this point because the load is what produces it.
SportSceneScreen::SportSceneScreen(SportKind kind, const TrainingCenterGameContext& context, QWidget* parent)
    : SportSceneScreen(kind,
                       ReactiveSceneInputs{.definition = nullptr,
                                           .calibrationReady = context.calibrationReady,
                                           .audio = context.timerAudio,
                                           .timerStore = context.timerStore,
                                           .scheduler = context.scheduler},
                       parent) {}

// Goes through the private constructor so that the same SportSceneLoads reaches both the load
// function given to the base and the page's own member.
SportSceneScreen::SportSceneScreen(SportKind kind, ReactiveSceneInputs inputs, QWidget* parent)
    : SportSceneScreen(kind, std::move(inputs), std::make_shared<SportSceneLoads>(SportSceneLoads{.kind = kind}),
                       parent) {}

// The base is initialised before the members, so sportLoad gets its copy of the pointer before it
// is moved into _loads. Moving it in the call to sportLoad instead would leave _loads null, and
// the destructor dereferences it.
SportSceneScreen::SportSceneScreen(SportKind kind, ReactiveSceneInputs inputs, std::shared_ptr<SportSceneLoads> loads,
                                   QWidget* parent)
    : GameScreenPage(textsOf(kind), sportLoad(loads), std::move(inputs), parent), _kind(kind), _loads(std::move(loads)) {}

SportSceneScreen::~SportSceneScreen() {
    // The history is disposed first, so that the shell's last save, still
    // written, notifies no view that is going too. Then the shell goes while
    // the stores its scene refers to are still here.
    if (_loads->history) _loads->history->dispose();
    // Members are destroyed before the base class, so a shell left for the base to delete could
    // outlive the stores. If shell() is null, the delete does nothing.
    delete shell();
}

ArenaHistory* SportSceneScreen::history() const { return _loads->history.get(); }

}  // namespace tarvona
