#pragma once

#include <functional>
#include <optional>

#include "app/city_walk/core/city_session_settings.h"
#include "app/training/game_settings_dialog.h"

class QLineEdit;

namespace tarvona {

class CitySettingsStore;
class SegmentedButtons;

// Edits and stores the crowd walk's session limit: a number of shots or a time
// in minutes, chosen by two segments, each typed into its own field. Only the
// field of the chosen mode is shown and read; the other keeps its text, and its
// limit is saved as the dialog was opened with it. The store must outlive the
// dialog. Main thread only.
class CitySettingsDialog : public GameSettingsDialog {
    Q_OBJECT
public:
    static constexpr const char* shotsError = "Wpisz liczbę całkowitą od 1 do 1000.";
    static constexpr const char* minutesError = "Wpisz czas od 0,1 do 180 minut.";
    static constexpr const char* writeFailure = "Nie udało się zapisać ustawień. Spróbuj ponownie.";

    CitySettingsDialog(const CitySessionSettings& settings, CitySettingsStore& store, QWidget* parent = nullptr);

    // Opens the dialog over context's window; done gets the saved settings or
    // nothing. See openGameSettingsDialog.
    static CitySettingsDialog* open(QWidget* context, const CitySessionSettings& settings, CitySettingsStore& store,
                                    QObject* opener, std::function<void(std::optional<CitySessionSettings>)> done);

    SegmentedButtons* modeSelector() const { return _mode; }
    QLineEdit* shotsField() const { return _shots.field; }
    QLineEdit* minutesField() const { return _minutes.field; }

    void save() override;

protected:
    void showState() override;

private:
    CitySessionSettings _opening;
    CitySettingsStore& _store;
    SegmentedButtons* _mode;
    FieldRow _shots;
    FieldRow _minutes;
};

}  // namespace tarvona
