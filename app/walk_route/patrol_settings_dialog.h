#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/training/game_settings_dialog.h"
#include "app/walk_route/core/patrol_settings.h"

class QLineEdit;

namespace tarvona {

class PatrolStore;
class SegmentedButtons;

// Edits and stores the settings of a walk route (the forest patrol or a
// journey): the limit that ends the run (time in minutes or a number of shots,
// typed), the walking tempo, the pauses between appearances, the opponents'
// time to arrive (a target's exposure on the range journey), how many at once
// and the camera sway. Only the limit of the mode shown is read from its field;
// the other keeps the value the dialog was opened with. The store must outlive
// the dialog. Main thread only.
class PatrolSettingsDialog : public GameSettingsDialog {
    Q_OBJECT
public:
    static constexpr const char* invalidText =
        "Podaj czas 0,1–60 min lub 1–500 strzałów. Minimalna przerwa nie może być większa od maksymalnej.";

    // rangeJourney: the range journey's wording (target exposure); sceneName: the
    // name in the title.
    PatrolSettingsDialog(const PatrolSettings& settings, PatrolStore& store, bool rangeJourney,
                         const QString& sceneName, QWidget* parent = nullptr);

    // Opens the dialog over context's window; done gets the saved settings or
    // nothing. See openGameSettingsDialog.
    static PatrolSettingsDialog* open(QWidget* context, const PatrolSettings& settings, PatrolStore& store,
                                      bool rangeJourney, const QString& sceneName, QObject* opener,
                                      std::function<void(std::optional<PatrolSettings>)> done);

    SegmentedButtons* modeSelector() const { return _mode; }
    QLineEdit* minutesField() const { return _minutes.field; }
    QLineEdit* shotsField() const { return _shots.field; }

    void save() override;

protected:
    void showState() override;

private:
    PatrolSettings _opening;
    PatrolStore& _store;
    SegmentedButtons* _mode;
    FieldRow _minutes;
    FieldRow _shots;
};

}  // namespace tarvona
