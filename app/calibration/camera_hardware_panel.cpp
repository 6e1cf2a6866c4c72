/*
 * Shows the picture controls held by the controller as one editor each and hands the user's
 * changes back to it. The panel's refresh runs on every notification from the controller or the
 * calibration engine, reads both afresh and pushes the state into editors it keeps, creates or
 * deletes. An editor builds its widgets once, by the control's kind, and its own refresh then
 * redraws them. A change goes from a widget's signal through the editor's callback to setValue; an
 * existing editor takes in a new control value only through showState.
 */
#include "app/calibration/camera_hardware_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_hardware_controller.h"
#include "app/calibration/camera_health_colours.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/dialog_card.h"
#include "app/ui/painted_icons.h"
#include "app/ui/switch_row.h"
#include "app/ui/stepped_slider.h"

namespace tarvona {

namespace {

constexpr int labelPixels = 13;
constexpr int hintPixels = 11;
constexpr int sliderPositions = 10000;

// The controls shown first, in the controller's order; the others go into "Pozostałe regulacje".
bool isMainControl(const QString& id) {
    return id == "exposureMode" || id == "exposure" || id == "gain" || id == "zoom";
}

TrText* hintText(const QString& polish, QWidget* parent) {
    return app_theme::translatedText(polish, hintPixels, camera_health::grey, parent);
}

}  // namespace

HardwareEditor::HardwareEditor(const CameraHardwareControl& control, bool enabled, Change change, QWidget* parent)
    : QWidget(parent), _control(control), _enabled(enabled), _change(std::move(change)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(2);
    // The kind is read only here, so the widgets stay as built for the editor's life; the panel
    // replaces the editor when the kind changes. A kind other than these two gets a slider.
    if (control.kind == "toggle") {
        buildToggle();
    } else if (control.kind == "choice") {
        buildChoice();
    } else {
        buildRange();
    }
    refresh();
}

void HardwareEditor::buildToggle() {
    _toggle = new SwitchRow(_control.label, QString(), this);
    layout()->addWidget(_toggle);
    connect(_toggle, &SwitchRow::clicked, this, [this](bool on) { _change(on ? 1 : 0); });
}

void HardwareEditor::buildChoice() {
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    _choiceLabel = app_theme::plainTextLine(labelPixels, this);
    _choice = new QComboBox(this);
    DialogCard::styleField(_choice);
    _choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _choice->setMinimumContentsLength(8);
    row->addWidget(_choiceLabel, 1);
    row->addWidget(_choice, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    // activated fires for a choice made by the user, not for setCurrentIndex, so redrawing the
    // list in refresh sends nothing back to the camera.
    connect(_choice, &QComboBox::activated, this, [this](int index) {
        const QVariant value = _choice->itemData(index);
        if (value.isValid()) _change(value.toLongLong());
    });
}

void HardwareEditor::buildRange() {
    _valueLine = app_theme::plainTextLine(labelPixels, this);
    _slider = new SteppedSlider(SliderScale{0, 1, sliderPositions}, this);
    _hint = hintText(QString(), this);
    layout()->addWidget(_valueLine);
    layout()->addWidget(_slider);
    layout()->addWidget(_hint);
    connect(_slider, &SteppedSlider::moved, this, [this](double position) {
        if (!_slider->isSliderDown()) {
            // A key step or the wheel: no drag to wait for.
            _dragged.reset();
            _change(_control.fromFraction(position));
            return;
        }
        _dragged = _control.fromFraction(position);
        refresh();
    });
    connect(_slider, &QSlider::sliderReleased, this, &HardwareEditor::endDrag);
}

void HardwareEditor::endDrag() {
    // A press and release without movement leaves nothing to send.
    if (!_dragged) return;
    const std::int64_t value = *_dragged;
    // Cleared before the redraw, so the slider falls back to the control's last reported value
    // until showState brings a new one. Qt has already ended the down state when it emits
    // sliderReleased, so this redraw can also disable a slider that stayed enabled for the drag.
    _dragged.reset();
    refresh();
    if (_enabled) _change(value);
}

void HardwareEditor::showState(const CameraHardwareControl& control, bool enabled) {
    _control = control;
    _enabled = enabled;
    refresh();
}

void HardwareEditor::refresh() {
    const QString label = localizedLiteral(this, _control.label);
    if (_toggle) {
        _toggle->title()->setPolish(_control.label);
        _toggle->setChecked(_control.value == 1);
        _toggle->setEnabled(_enabled);
        return;
    }
    if (_choice) {
        _choiceLabel->setText(label);
        // The list is filled again only when it differs, so an open list stays open.
        bool same = _choice->count() == int(_control.options.size());
        for (int i = 0; same && i < _choice->count(); ++i) {
            const auto& [value, optionLabel] = _control.options[std::size_t(i)];
            // Texts are compared as well as values: after a language change the values still
            // match, and only the texts show that the list needs filling again.
            same = _choice->itemData(i).toLongLong() == value &&
                   _choice->itemText(i) == localizedLiteral(this, optionLabel);
        }
        if (!same) {
            _choice->clear();
            for (const auto& [value, optionLabel] : _control.options) {
                _choice->addItem(localizedLiteral(this, optionLabel), QVariant::fromValue<qlonglong>(value));
            }
        }
        // A value that is not among the options gives index -1, which leaves the drop-down with
        // nothing selected rather than showing a wrong option.
        _choice->setCurrentIndex(_choice->findData(QVariant::fromValue<qlonglong>(_control.value)));
        _choice->setEnabled(_enabled);
        return;
    }
    // The dragged value wins over the reported one: with 40 reported and the thumb dragged to 55,
    // the line and the slider show 55 even if a redraw comes in between.
    const std::int64_t shown = _dragged.value_or(_control.value);
    _valueLine->setText(label + ": " + _control.display(shown));
    // While dragged the thumb stands at the grid value the pointer is nearest to.
    _slider->setRealValue(std::clamp(_control.fraction(shown), 0.0, 1.0));
    // A drag under way goes on through a request; its end is dropped when the editor is off by then.
    _slider->setEnabled(_enabled || _slider->isSliderDown());
    if (_control.id == "exposure" && !_enabled) {
        _hint->setPolish(QStringLiteral("Ręczny czas wymaga ręcznego trybu ekspozycji."));
    } else if (_control.geometry) {
        _hint->setPolish(QStringLiteral("Zmiana zbliżenia wymaga ponownej kalibracji QR."));
    } else {
        _hint->setPolish(QString());
    }
    _hint->setVisible(!_hint->polish().isEmpty());
}

void HardwareEditor::changeEvent(QEvent* event) {
    // The labels and options hold finished translations, not their Polish source, so they must be
    // set again from the control.
    if (event->type() == QEvent::LanguageChange) refresh();
    QWidget::changeEvent(event);
}

void HardwareEditor::showEvent(QShowEvent* event) {
    // Shown in a place of its own, it shows its texts in that place's language.
    refresh();
    QWidget::showEvent(event);
}

CameraHardwarePanel::CameraHardwarePanel(QWidget* parent)
    : QWidget(parent), _controller(CameraHardwareController::instance()), _engine(CameraCalibration::instance()) {
    setObjectName("CameraHardwarePanel");
    _contents = new QWidget(this);
    _contents->hide();
    auto* column = new QVBoxLayout(_contents);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(8);

    _read = makeButton(QStringLiteral("ODCZYTAJ"), ButtonLook::text, _contents);
    _read->setObjectName("readControls");
    _read->setIcon(paintedIcon(PaintedIcon::refresh, QColor::fromRgba(app_theme::seed), 16));
    column->addWidget(_read, 0, Qt::AlignRight);
    connect(_read, &QPushButton::clicked, this, [this] { _controller.refresh(); });

    _note = hintText(QStringLiteral("Parametry obrazu zapisują się dla tej sceny i kamery."), _contents);
    _status = app_theme::plainTextLine(hintPixels, _contents);
    _status->setObjectName("controlsStatus");
    app_theme::setTextColour(_status, camera_health::amber);
    column->addWidget(_note);
    column->addWidget(_status);

    _mainColumn = new QVBoxLayout();
    _mainColumn->setSpacing(6);
    column->addLayout(_mainColumn);

    _otherContents = new QWidget(this);
    _otherContents->hide();
    _otherColumn = new QVBoxLayout(_otherContents);
    _otherColumn->setContentsMargins(0, 0, 0, 0);
    _otherColumn->setSpacing(6);
    _otherSection = new CollapsibleSection(
        QStringLiteral("Pozostałe regulacje"), [this] { return _otherContents; }, CollapsibleSection::Contents::kept,
        _contents);
    column->addWidget(_otherSection);

    _section = new CollapsibleSection(
        QStringLiteral("Ustawienia kamery"), [this] { return _contents; }, CollapsibleSection::Contents::kept, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_section);
    connect(_section, &CollapsibleSection::expandedChanged, this, [this](bool expanded) {
        // Opening the section reads the camera again; a controller already at work is not given a
        // second request.
        if (expanded && !_controller.busy()) _controller.refresh();
    });
    connect(&_controller, &CameraHardwareController::changed, this, &CameraHardwarePanel::refresh);
    connect(&_engine, &CameraCalibration::changed, this, &CameraHardwarePanel::refresh);
    // The controller may have held controls before the connections above existed, so the first
    // state is drawn without waiting for a signal.
    refresh();
}

HardwareEditor* CameraHardwarePanel::editor(const QString& controlId) const {
    // The keys carry the device and scene, so the search goes by each editor's own control.
    // refresh leaves only editors of the current device and scene, one per control, so at most one
    // matches.
    for (const auto& [key, editor] : _editors) {
        if (editor->control().id == controlId) return editor;
    }
    return nullptr;
}

void CameraHardwarePanel::refresh() {
    const auto& controls = _controller.controls();
    const bool enabled = !_controller.busy() && !_engine.calibrating();
    // With no controls to list, the subtitle carries the status, because the status line inside
    // the section is hidden then.
    if (controls.empty()) {
        _section->setSubtitle(_controller.status(), &displayedNativeStatus);
    } else {
        _section->setSubtitle(_controller.deviceLabel(), &TrText::shownAsGiven);
    }
    _read->setEnabled(enabled && _controller.deviceId().has_value());
    showTranslatedLabels({_read});

    const bool listed = !controls.empty();
    _note->setVisible(listed);
    _status->setText(displayedNativeStatus(this, _controller.status()));
    _status->setVisible(listed && !_controller.status().isEmpty());

    // Editors of the same camera, scene and control stay; the others go.
    const QString prefix =
        _controller.deviceId().value_or(QString()) + ":" + _controller.sceneKey().value_or(QString()) + ":";
    // A key looks like cam1:s2:gain, or cam1::gain without a scene, so after a switch of device or
    // scene the old keys no longer match and the editors are built anew.
    std::map<QString, HardwareEditor*> kept;
    bool anyOther = false;
    for (const CameraHardwareControl& control : controls) {
        const QString key = prefix + control.id;
        if (kept.count(key)) continue;  // one editor per control
        const bool main = isMainControl(control.id);
        const bool editable = enabled && _controller.canWrite(control);
        HardwareEditor* editor = nullptr;
        if (auto found = _editors.find(key); found != _editors.end() && found->second->control().kind == control.kind) {
            editor = found->second;
            // Taken out so that the deletion loop does not destroy an editor that is now in kept.
            _editors.erase(found);
            editor->showState(control, editable);
        } else {
            // The callback outlives this loop, and control refers into the controller's list, so
            // the id is copied.
            const QString id = control.id;
            editor = new HardwareEditor(control, editable,
                                        [this, id](std::int64_t value) { _controller.setValue(id, value); });
        }
        QVBoxLayout* column = main ? _mainColumn : _otherColumn;
        // Removing and adding again puts the editor at the end, so after the loop the column
        // follows the controller's order. Adding also gives a new editor its parent, as it was
        // created without one.
        column->removeWidget(editor);
        column->addWidget(editor);
        anyOther = anyOther || !main;
        kept[key] = editor;
    }
    // What remains belongs to another camera or scene, to a control no longer listed, or to one
    // whose kind changed. Deleting a widget also takes it out of its layout.
    for (auto& [key, editor] : _editors) delete editor;
    _editors = std::move(kept);
    _otherSection->setVisible(anyOther);
}

void CameraHardwarePanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) refresh();
    QWidget::changeEvent(event);
}

void CameraHardwarePanel::showEvent(QShowEvent* event) {
    refresh();
    QWidget::showEvent(event);
}

}  // namespace tarvona
