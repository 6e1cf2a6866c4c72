#pragma once

#include "app/animated_drills/core/drill_settings.h"
#include "app/scene/game_screen_page.h"

namespace tarvona {

struct TrainingCenterGameContext;

// A drill's page, pushed by the training centre: it loads the kind's backdrop
// and stored settings (through the kind's store, made on first use and kept for
// the page's life, so a retry and the settings dialog use the same one), then
// makes a command player and the model over it and shows the scene shell with
// drillScene. Every load that gets that far makes a new player and model. No
// history is handed over: the shell keeps the kind's history itself. The
// context's timer audio, timer settings store and clock are the home's, or none
// without a home; they must outlive the page.
class DrillScreen : public GameScreenPage {
    Q_OBJECT
public:
    DrillScreen(DrillKind kind, const TrainingCenterGameContext& context, QWidget* parent = nullptr);
    // The same with the inputs of tests and still pictures (scheduler, frame source).
    DrillScreen(DrillKind kind, ReactiveSceneInputs inputs, QWidget* parent = nullptr);

    DrillKind kind() const { return _kind; }

private:
    DrillKind _kind;
};

}  // namespace tarvona
