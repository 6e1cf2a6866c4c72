#pragma once

#include <functional>
#include <optional>

#include "app/animated_drills/core/drill_settings.h"
#include "app/training/game_settings_dialog.h"

namespace tarvona {

class DrillStore;

// Edits and stores the settings of one drill kind: the rounds and target size of
// every kind, the round time (biathlon, command), the tunnel's travel and hold,
// the biathlon's snow, the random layout (tunnel, command) and the command's
// rule, voice and volume. The store must outlive the dialog. Main thread only.
class DrillSettingsDialog : public GameSettingsDialog {
    Q_OBJECT
public:
    DrillSettingsDialog(DrillKind kind, const DrillSettings& settings, DrillStore& store, QWidget* parent = nullptr);

    // Opens the dialog over context's window; done gets the saved settings or
    // nothing. See openGameSettingsDialog.
    static DrillSettingsDialog* open(QWidget* context, DrillKind kind, const DrillSettings& settings, DrillStore& store,
                                     QObject* opener, std::function<void(std::optional<DrillSettings>)> done);

    void save() override;

private:
    DrillStore& _store;
};

}  // namespace tarvona
