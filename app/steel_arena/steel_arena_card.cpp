// The steel arena's card in the training centre: its picture is the arena with
// all six plates standing; a press pushes the arena's screen over the centre
// with the home's timer audio, timer settings store, clock and calibration-ready flag.

#include <QPainter>
#include <QWidget>

#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "app/scene/training_center_games.h"
#include "app/steel_arena/arena_environment_painter.h"
#include "app/scene/arena_model.h"
#include "app/steel_arena/arena_targets_painter.h"
#include "app/steel_arena/steel_arena_screen.h"
#include "app/training/timer_start.h"

namespace tarvona {
namespace {

class SteelArenaPreview : public QWidget {
public:
    SteelArenaPreview() {
        _model.reset({.awaitSignal = true, .demonstration = false});
        _model.beginOnSignal();  // every plate standing
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        _backdrop.paint(canvas, QSizeF(size()));
        ArenaTargetsPainter(_model).paint(canvas, QSizeF(size()));
    }

private:
    ArenaModel _model;
    ArenaEnvironmentPainter _backdrop;
};

StageConfiguration steelArenaRecord() {
    StageConfiguration record;
    record.builtIn = true;
    record.name = "Steel Arena";
    record.description = "Sześć celów. Jeden rytm.";
    record.category = "STEEL";
    return record;
}

const TrainingCenterGameRegistrar steelArenaCard({
    .listPosition = 1,
    .record = steelArenaRecord(),
    .picture = [] { return static_cast<QWidget*>(new SteelArenaPreview); },
    .open =
        [](const TrainingCenterGameContext& context) {
            TarvonaSystemApp* root = TarvonaSystemApp::of(context.centre);
            if (!root) return;
            root->routes()->push(new SteelArenaScreen(context));
        },
});

}  // namespace
}  // namespace tarvona
