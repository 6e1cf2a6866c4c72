#pragma once

#include "app/challenges/core/challenge_settings.h"
#include "app/scene/game_screen_page.h"

namespace tarvona {

struct TrainingCenterGameContext;

// A challenge's page, pushed by the training centre: it loads the kind's
// backdrop and stored settings (through the kind's store, made on first use and
// kept for the page's life, so a retry and the settings dialog use the same
// one), then makes the model and shows the scene shell with challengeScene.
// No history is handed over: the shell keeps the kind's history itself. The
// context's timer audio, timer settings store and clock are the home's, or none
// without a home; they must outlive the page.
class ChallengeScreen : public GameScreenPage {
    Q_OBJECT
public:
    ChallengeScreen(ChallengeKind kind, const TrainingCenterGameContext& context, QWidget* parent = nullptr);
    // The same with the inputs of tests and still pictures (scheduler, frame source).
    ChallengeScreen(ChallengeKind kind, ReactiveSceneInputs inputs, QWidget* parent = nullptr);

    ChallengeKind kind() const { return _kind; }

private:
    ChallengeKind _kind;
};

}  // namespace tarvona
