/*
 * Loads a challenge in a chain of two callbacks, the backdrop first and the stored settings
 * second, and turns the result into a scene with a new model. A null picture or absent settings
 * end the chain with nullopt, so a failure is reported through the same done as a success. A
 * repeated load runs the whole chain again on the same store.
 */
#include "app/challenges/challenge_screen.h"

#include "app/challenges/challenge_assets.h"
#include "app/challenges/challenge_model.h"
#include "app/challenges/challenge_scene.h"
#include "app/challenges/challenge_store.h"
#include "app/scene/training_center_games.h"

namespace tarvona {

namespace {

// What the page's loads share: the kind's settings store, made on first use.
struct ChallengeLoads {
    ChallengeKind kind;
    std::unique_ptr<ChallengeStore> store;

    ChallengeStore& settingsStore() {
        if (!store) store = ChallengeStore::local(kind);
        return *store;
    }
};

using LoadDone = std::function<void(std::optional<GameSceneLoaded>)>;

// The backdrop, then the settings, then a new model.
GameSceneLoad challengeLoad(ChallengeKind kind) {
    // Held by the load function and by each pending callback, so the store outlives a load still
    // under way. The scene takes only a reference to that store.
    auto loads = std::make_shared<ChallengeLoads>(ChallengeLoads{kind, nullptr});
    return [loads](LoadDone done) {
        ChallengeAssets::load(loads->kind, [loads, done](const QImage& backdrop) {
            if (backdrop.isNull()) return done(std::nullopt);
            // The backdrop arrives as a reference, so it is copied into the closure to be there
            // when the settings come later.
            loads->settingsStore().load([loads, backdrop, done](SettingsLoad<ChallengeSettings> loaded) {
                if (!loaded.settings) return done(std::nullopt);
                auto model = std::make_unique<ChallengeModel>(loads->kind, *loaded.settings);
                done(GameSceneLoaded{challengeScene(loads->kind, backdrop, std::move(model), loads->settingsStore())});
            });
        });
    };
}

GameScreenTexts challengeTexts(ChallengeKind kind) {
    return {
        .title = QString::fromStdString(ChallengeInfo::of(kind).title),
        .failure = QStringLiteral("Nie udało się wczytać sceny."),
        .retry = QStringLiteral("PONÓW"),
    };
}

}  // namespace

ChallengeScreen::ChallengeScreen(ChallengeKind kind, const TrainingCenterGameContext& context, QWidget* parent)
    : ChallengeScreen(kind,
                      ReactiveSceneInputs{.calibrationReady = context.calibrationReady,
                                          .audio = context.timerAudio,
                                          .timerStore = context.timerStore,
                                          .scheduler = context.scheduler},
                      parent) {}

// The base is built before _kind is set, so the texts and the load are made from the parameter.
ChallengeScreen::ChallengeScreen(ChallengeKind kind, ReactiveSceneInputs inputs, QWidget* parent)
    : GameScreenPage(challengeTexts(kind), challengeLoad(kind), std::move(inputs), parent), _kind(kind) {}

}  // namespace tarvona
