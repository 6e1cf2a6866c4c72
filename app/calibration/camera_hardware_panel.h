#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "app/calibration/camera_hardware_control.h"

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tarvona {

class CameraCalibration;
class CameraHardwareController;
class CollapsibleSection;
class SteppedSlider;
class SwitchRow;
class TrText;

// The editor of one USB picture control: a switch row for a toggle, a drop-down
// for a choice, otherwise the label with the value over a slider that follows
// the control's grid. A slider writes nothing while it is dragged: it keeps the
// dragged value and hands one change over when the drag ends (a click on the
// groove or a key step ends at once). Main thread only.
class HardwareEditor : public QWidget {
    Q_OBJECT
public:
    using Change = std::function<void(std::int64_t value)>;

    HardwareEditor(const CameraHardwareControl& control, bool enabled, Change change, QWidget* parent = nullptr);

    // Shows a new state of the same control in place; a drag under way goes on.
    void showState(const CameraHardwareControl& control, bool enabled);

    const CameraHardwareControl& control() const { return _control; }
    // The value of the slider being dragged, or nothing.
    std::optional<std::int64_t> draggedValue() const { return _dragged; }
    // The parts of the kind shown; nullptr for the others.
    SwitchRow* toggle() const { return _toggle; }
    QComboBox* choice() const { return _choice; }
    SteppedSlider* slider() const { return _slider; }
    QLabel* valueLine() const { return _valueLine; }
    // The hint under a slider, hidden while there is none.
    TrText* hint() const { return _hint; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildToggle();
    void buildChoice();
    void buildRange();
    void refresh();
    void endDrag();

    CameraHardwareControl _control;
    bool _enabled;
    Change _change;
    std::optional<std::int64_t> _dragged;
    SwitchRow* _toggle = nullptr;
    QComboBox* _choice = nullptr;
    QLabel* _choiceLabel = nullptr;
    SteppedSlider* _slider = nullptr;
    QLabel* _valueLine = nullptr;
    TrText* _hint = nullptr;
};

// The section "Ustawienia kamery" of the laser tuning panel: the selected
// camera's USB picture controls as the controller holds them, one editor per
// control, the main ones first and the rest in a nested section. It keeps no
// camera state: it shows the controller again whenever the controller or the
// calibration engine notifies, keeping the editors of the same camera, scene
// and control (so a drag survives a reply) and replacing the others. Every
// change goes to the controller. Main thread only.
class CameraHardwarePanel : public QWidget {
    Q_OBJECT
public:
    explicit CameraHardwarePanel(QWidget* parent = nullptr);

    CollapsibleSection* section() const { return _section; }
    QPushButton* readButton() const { return _read; }
    TrText* note() const { return _note; }
    // The controller's status while controls are listed, hidden while empty.
    QLabel* status() const { return _status; }
    CollapsibleSection* otherControls() const { return _otherSection; }
    // The editor of a control by its id, or nullptr.
    HardwareEditor* editor(const QString& controlId) const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    CameraHardwareController& _controller;
    CameraCalibration& _engine;
    CollapsibleSection* _section;
    QWidget* _contents;
    QPushButton* _read;
    TrText* _note;
    QLabel* _status;
    QVBoxLayout* _mainColumn;
    QWidget* _otherContents;
    QVBoxLayout* _otherColumn;
    CollapsibleSection* _otherSection;
    // By device id, scene key and control id, joined with ":".
    std::map<QString, HardwareEditor*> _editors;
};

}  // namespace tarvona
