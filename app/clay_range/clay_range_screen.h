#pragma once

#include "app/scene/game_screen_page.h"

namespace tarvona {

struct TrainingCenterGameContext;

// The clay range's page, pushed by the training centre: it loads the machine,
// the meadow and the clay range's settings ("clay_range_settings.json", its
// store made on first use), then shows the scene shell with clayScene. The
// model and the definition are made on the first successful load and kept for
// the page's life; no history is handed over, so the shell keeps
// "clay_range_sessions" itself. The context's timer audio, timer settings store
// and clock are the home's, or none without a home; they must outlive the page.
class ClayRangeScreen : public GameScreenPage {
    Q_OBJECT
public:
    explicit ClayRangeScreen(const TrainingCenterGameContext& context, QWidget* parent = nullptr);
    // The same with the inputs of tests and still pictures (scheduler, frame source).
    explicit ClayRangeScreen(ReactiveSceneInputs inputs, QWidget* parent = nullptr);
};

}  // namespace tarvona
