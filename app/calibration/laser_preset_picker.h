#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "app/calibration/core/laser_presets.h"

class QComboBox;
class QPushButton;

namespace tarvona {

class TrText;
class UnreadableFileKeeper;

// The named presets of the detector numbers: the built-in three, then those
// kept in "laser_profiles.json", which is read each time a picker is created.
// Choosing a preset puts it in force as it is (name included) without saving
// anything; "ZAPISZ WŁASNY ZESTAW" asks for a name and writes the whole list
// with the live numbers under that name added. A file found damaged is kept
// aside before a save replaces it. File work runs on the file queue; a result
// that comes after the picker is gone is dropped. Main thread only.
class LaserPresetPicker : public QWidget {
    Q_OBJECT
public:
    explicit LaserPresetPicker(QWidget* parent = nullptr);
    ~LaserPresetPicker() override;

    // The preset file's path.
    static std::string _file();

    const LaserPresetList& presets() const { return _presets; }
    const std::optional<QString>& message() const { return _message; }
    bool saving() const { return _saving; }
    // True until the first read of the file has answered.
    bool loading() const { return _loading; }
    QComboBox* choice() const { return _choice; }
    QPushButton* saveButton() const { return _save; }
    TrText* messageText() const { return _messageText; }

    // Asks for a name and saves the live numbers under it.
    void _savePreset();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void _loadProfiles();
    void choose(int index);
    void store(const QString& name);
    void setMessage(std::optional<QString> message);
    void refresh();

    LaserPresetList _presets;
    std::optional<QString> _message;
    bool _saving = false;
    bool _loading = true;
    std::shared_ptr<UnreadableFileKeeper> _keeper;
    QComboBox* _choice;
    QPushButton* _save;
    TrText* _messageText;
};

}  // namespace tarvona
