#pragma once

#include <functional>
#include <optional>

#include "app/sport_scenes/core/sport_kind.h"
#include "app/sport_scenes/core/sport_settings.h"
#include "app/training/game_settings_dialog.h"

class QLineEdit;

namespace tarvona {

class SportSettingsStore;

// Edits and stores the settings of one sport kind (not sporting clays, which
// use the clay settings): the time limit, target size and tempo of every kind,
// the pendulums' release delays, the mechanical range's window, random order and
// typed order (1-based), and the duel rival's pace. The store must outlive the
// dialog. Main thread only.
class SportSettingsDialog : public GameSettingsDialog {
    Q_OBJECT
public:
    static constexpr const char* invalidText = "Sprawdź zakres opóźnień i kolejność (liczby 1–6, każda raz).";

    SportSettingsDialog(SportKind kind, const SportSettings& settings, SportSettingsStore& store,
                        QWidget* parent = nullptr);

    // Opens the dialog over context's window; done gets the saved settings or
    // nothing. See openGameSettingsDialog.
    static SportSettingsDialog* open(QWidget* context, SportKind kind, const SportSettings& settings,
                                     SportSettingsStore& store, QObject* opener,
                                     std::function<void(std::optional<SportSettings>)> done);

    // The order field (shown for the mechanical range only).
    QLineEdit* orderField() const { return _order.field; }

    void save() override;

private:
    SportSettingsStore& _store;
    FieldRow _order;
};

}  // namespace tarvona
