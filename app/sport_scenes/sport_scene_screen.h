#pragma once

#include <memory>

#include "app/scene/game_screen_page.h"
#include "app/sport_scenes/core/sport_kind.h"

namespace tarvona {

struct SportSceneLoads;
struct TrainingCenterGameContext;

// The page of one sport kind, pushed by the training centre. Its load decodes
// the kind's photo (SportAssets), reads the kind's history, and then for
// sporting clays the clay machine's picture and the sporting clay settings
// ("sporting_clays_settings.json") into an unseeded SportingModel; for the other
// kinds the kind's settings into a SportModel whose duel rival keeps the pace
// of the shooter's past duels (adaptiveRivalInterval, read once per load). A
// history that cannot be read fails nothing: it keeps its own error and retry.
// Every load, and every retry, makes a new model and sportScene. The page owns
// the history and the two settings stores, each made on first use, hands the
// history to the shell, which does not own it, and disposes it when it closes.
// The context's timer audio, timer settings store and clock are the home's, or
// none without a home; they must outlive the page.
class SportSceneScreen : public GameScreenPage {
    Q_OBJECT
public:
    SportSceneScreen(SportKind kind, const TrainingCenterGameContext& context, QWidget* parent = nullptr);
    // The same with the inputs of tests and still pictures (scheduler, frame source).
    SportSceneScreen(SportKind kind, ReactiveSceneInputs inputs, QWidget* parent = nullptr);
    ~SportSceneScreen() override;

    SportKind kind() const { return _kind; }
    // The kind's history once the first load has asked for it; nullptr before.
    ArenaHistory* history() const;

private:
    SportSceneScreen(SportKind kind, ReactiveSceneInputs inputs, std::shared_ptr<SportSceneLoads> loads,
                     QWidget* parent);

    SportKind _kind;
    std::shared_ptr<SportSceneLoads> _loads;
};

}  // namespace tarvona
