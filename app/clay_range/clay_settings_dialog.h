#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "app/clay_range/core/clay_settings.h"
#include "app/training/game_settings_dialog.h"

namespace tarvona {

class ClaySettingsStore;

// Edits and stores the clay settings of the clay range or the sporting-clays
// scene: how the session ends and its length, the launch interval (fixed or
// random between two limits), the flight direction, the clay size, the flight
// speed and the pairs. The numbers of the session and the intervals are typed
// (a decimal comma or point); only the fields shown are read when saving. The
// store must outlive the dialog. Main thread only.
class ClaySettingsDialog : public GameSettingsDialog {
    Q_OBJECT
public:
    static constexpr const char* invalidText =
        "Sprawdź liczby: 1–1000 celów/strzałów, 0,1–180 min, odstępy 0,4–30 s; minimum nie może przekraczać "
        "maksimum.";

    // title: the Polish title as the scene gives it.
    ClaySettingsDialog(const QString& title, const ClaySettings& settings, ClaySettingsStore& store,
                       QWidget* parent = nullptr);

    // Opens the dialog over context's window; done gets the saved settings or
    // nothing. See openGameSettingsDialog.
    static ClaySettingsDialog* open(QWidget* context, const QString& title, const ClaySettings& settings,
                                    ClaySettingsStore& store, QObject* opener,
                                    std::function<void(std::optional<ClaySettings>)> done);

    // The text field of a key ("count", "minutes", "interval", "minInterval",
    // "maxInterval"); nullptr for any other key.
    QLineEdit* field(const QString& key) const;

    void save() override;

protected:
    void showState() override;

private:
    // The text fields by key, in the order in which a save reads them.
    std::array<std::pair<const char*, const FieldRow*>, 5> fields() const;

    ClaySettingsStore& _store;
    FieldRow _count;
    FieldRow _minutes;
    FieldRow _interval;
    FieldRow _minInterval;
    FieldRow _maxInterval;
};

}  // namespace tarvona
