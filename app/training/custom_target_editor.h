#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <optional>
#include <tuple>

#include "app/stage/core/target_type_definition.h"
#include "app/training/custom_target_editor_state.h"
#include "app/ui/frosted_panel.h"

class QToolButton;
class QVBoxLayout;

namespace tarvona {

class CustomTargetPictureArea;
class SegmentedButtons;
class SwitchRow;
class TrText;

// The zone editor of a picture target, as a dialog 1120 wide and 90 % of the
// window high: the name of the new type, the drawing tools, the picture with its
// zones, the zone list with the selected zone's fields, the rules of the whole
// target, and "ANULUJ" / "ZAPISZ JAKO WŁASNĄ TARCZĘ". It works on a copy and
// ends with a new target type, or with nothing when cancelled or closed; only its
// own buttons end it. The picture's mask and the picture load when it opens; a
// load that ends after the dialog has gone is dropped. Main thread only.
class CustomTargetEditorDialog : public FrostedPanel {
    Q_OBJECT
public:
    static constexpr int width = 1120;
    static constexpr double heightShare = 0.9;  // of the window's height
    static constexpr int maximumZoneNameUnits = 80;

    using Done = std::function<void(std::optional<TargetTypeDefinition>)>;

    explicit CustomTargetEditorDialog(TargetTypeDefinition definition, QWidget* parent = nullptr);

    // Opens the editor in the dialog layer of context's root; nullptr when there
    // is none. done is not run once opener is destroyed.
    static CustomTargetEditorDialog* open(QWidget* context, const TargetTypeDefinition& definition, QObject* opener,
                                          Done done);

    const CustomTargetEditorState& state() const { return _state; }
    // Whether the mask load has ended, either way.
    bool isLoaded() const { return _state.mask || _state.message; }

    QToolButton* closeButton() const { return _close; }
    QLineEdit* nameField() const { return _name; }
    QLabel* nameCounter() const { return _counter; }
    SegmentedButtons* shapeChoice() const { return _shapes; }
    QPushButton* addZoneButton() const { return _addZone; }
    QPushButton* redrawButton() const { return _redraw; }
    QPushButton* cancelDrawingButton() const { return _cancelDrawing; }
    QPushButton* closePolygonButton() const { return _closePolygon; }
    TrText* hint() const { return _hint; }
    CustomTargetPictureArea* pictureArea() const { return _picture; }
    TrText* previewLine() const { return _preview; }
    // The zone list's rows, in list order, as now built.
    QList<QWidget*> zoneRows() const;
    QToolButton* upButton(int row) const;
    QToolButton* downButton(int row) const;
    // The selected zone's fields; nullptr while no zone is selected.
    QLineEdit* zoneNameField() const { return _zoneName; }
    QComboBox* roleChoice() const { return _role; }
    QLineEdit* zonePointsField() const { return _zonePoints; }  // also nullptr for an obstacle
    QPushButton* deleteZoneButton() const { return _deleteZone; }
    SwitchRow* missOutsideSwitch() const { return _missOutside; }
    QLineEdit* outsidePointsField() const { return _outsidePoints; }
    QComboBox* actionChoice() const { return _action; }
    QComboBox* hitsChoice() const { return _hits; }
    TrText* keepNote() const { return _keepNote; }
    TrText* errorLine() const { return _error; }
    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* saveButton() const { return _save; }
    // The text shown under a field by the last save's check; empty for none.
    QString fieldError(QLineEdit* field) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildToolRow();
    QWidget* buildSidebar();
    void buildZoneFields();
    void buildZoneList();
    void startLoading();
    void runSave();
    void closeWith(std::optional<TargetTypeDefinition> result);
    // Shows the state: tools, hint, picture, list, fields and the error line.
    void showState();
    void showTargetFields();
    void showTexts();

    CustomTargetEditorState _state;
    // What the zone fields and the zone list were built from: each is built anew only when it changes.
    std::tuple<int, int, std::size_t, int> _zoneFieldsKey{-1, -2, 0, -1};
    QString _zoneListKey;

    QToolButton* _close;
    QLineEdit* _name;
    QLabel* _counter;
    SegmentedButtons* _shapes;
    QPushButton* _addZone;
    QPushButton* _redraw;
    QPushButton* _cancelDrawing;
    QPushButton* _closePolygon;
    TrText* _hint;
    CustomTargetPictureArea* _picture;
    TrText* _preview;
    QWidget* _list;
    QVBoxLayout* _listRows;
    QWidget* _zoneFields;
    QVBoxLayout* _zoneFieldsColumn;
    QPointer<QLineEdit> _zoneName;
    QPointer<QComboBox> _role;
    QPointer<QLineEdit> _zonePoints;
    QPointer<QPushButton> _deleteZone;
    QPointer<QLabel> _zoneNameError;
    QPointer<QLabel> _zonePointsError;
    SwitchRow* _missOutside;
    QWidget* _outsideRow;
    QLineEdit* _outsidePoints;
    QLabel* _outsidePointsError;
    QComboBox* _action;
    TrText* _keepNote;
    QWidget* _hitsRow;
    QComboBox* _hits;
    TrText* _error;
    QPushButton* _cancel;
    QPushButton* _save;
};

}  // namespace tarvona
