#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/calibration/core/laser_detection_settings.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace tarvona {

class CameraCalibration;
class CameraHardwarePanel;
class CameraLightingIndicator;
class CollapsibleSection;
class ElidedLabel;
class LaserDetectionRuntime;
class LaserPresetPicker;
class LaserSampleReadout;
class LaserSlider;
class StationTuningControls;
class SteppedSlider;
class SwitchRow;
class TrText;

// The overlay "STROJENIE LASERA" in which the user tunes one scene: the colour
// filter, the laser-filter strength and the scene brightness of the picture in
// force, the camera's USB controls, and the detector's eight numbers with their
// presets. Every edit acts at once on the live, process-wide values; the
// detector numbers are stored for the panel's scene only by "ZAPISZ DLA SCENY",
// the picture values by their own operations when a slider is released or the
// switch flips. It keeps no calibration or camera state: it shows the engine and
// the detection runtime again whenever they notify. Created fresh each time the
// overlay opens; its opener places it and removes it through onClose.
// Main thread only.
class LaserTuningPanel : public QWidget {
    Q_OBJECT
public:
    LaserTuningPanel(QString sceneKey, QString sceneLabel, std::function<void()> onClose, QWidget* parent = nullptr);
    ~LaserTuningPanel() override;

    const QString& sceneKey() const { return _sceneKey; }
    const QString& message() const { return _message; }
    bool manualExpanded() const { return _manualExpanded; }
    const std::shared_ptr<const LaserDetectionSettings>& openingSettings() const { return _openingSettings; }

    QPushButton* closeButton() const { return _close; }
    CameraLightingIndicator* lightingIndicator() const { return _lighting; }
    StationTuningControls* stationControls() const { return _station; }
    SwitchRow* colourFilter() const { return _colourFilter; }
    QLabel* filterLine() const { return _filterLine; }
    SteppedSlider* filterSlider() const { return _filterSlider; }
    QLabel* brightnessLine() const { return _brightnessLine; }
    SteppedSlider* brightnessSlider() const { return _brightnessSlider; }
    ElidedLabel* sceneLine() const { return _sceneLine; }
    TrText* hint() const { return _hint; }
    QLabel* frameRateLine() const { return _frameRate; }
    QScrollArea* scrollArea() const { return _scroll; }
    CameraHardwarePanel* hardwarePanel() const { return _hardware; }
    CollapsibleSection* manualSection() const { return _manualSection; }
    CollapsibleSection* diagnosticsSection() const { return _diagnosticsSection; }
    LaserSampleReadout* sampleReadout() const { return _sample; }
    TrText* messageText() const { return _messageText; }
    QPushButton* undoButton() const { return _undo; }
    QPushButton* defaultsButton() const { return _defaultsButton; }
    QPushButton* saveButton() const { return _saveButton; }
    // While the manual section is open: its nested sections, the detector
    // sliders that exist (1–2, and 3–8 while the advanced section is open, in
    // table order) and the preset picker once its section was opened.
    CollapsibleSection* advancedSection() const { return _advancedSection; }
    CollapsibleSection* presetSection() const { return _presetSection; }
    std::vector<LaserSlider*> detectorSliders() const;
    LaserPresetPicker* presetPicker() const;

    // The live detector settings become update(current settings).
    void _change(const std::function<std::shared_ptr<const LaserDetectionSettings>(const LaserDetectionSettings&)>& update);
    // "ZAPISZ DLA SCENY": stores the live numbers for the scene as "Moje strojenie".
    void _save();
    // "DOMYŚLNE": the scene's defaults become the live settings; nothing is saved.
    void _defaults();
    // "COFNIJ": the opening (or last saved) settings become the live settings.
    void _undoChanges();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildScrollColumn();
    QWidget* buildManual();
    QWidget* buildAdvanced();
    LaserSlider* detectorSlider(std::size_t row, QWidget* parent);
    void setManualExpanded(bool expanded);
    void setMessage(const QString& message);
    void refresh();
    void refreshSettings();
    void refreshSample();

    CameraCalibration& _engine;
    LaserDetectionRuntime& _runtime;
    QString _sceneKey;
    QString _sceneLabel;
    std::function<void()> _onClose;
    bool _manualExpanded = false;
    std::shared_ptr<const LaserDetectionSettings> _openingSettings;
    QString _message;

    TrText* _title;
    QPushButton* _close;
    CameraLightingIndicator* _lighting;
    StationTuningControls* _station;
    SwitchRow* _colourFilter;
    QLabel* _filterLine;
    SteppedSlider* _filterSlider;
    QLabel* _brightnessLine;
    SteppedSlider* _brightnessSlider;
    ElidedLabel* _sceneLine;
    TrText* _hint;
    QLabel* _frameRate;
    QScrollArea* _scroll;
    CameraHardwarePanel* _hardware = nullptr;
    CollapsibleSection* _manualSection = nullptr;
    CollapsibleSection* _diagnosticsSection = nullptr;
    LaserSampleReadout* _sample = nullptr;
    QPointer<CollapsibleSection> _advancedSection;
    QPointer<CollapsibleSection> _presetSection;
    std::vector<std::pair<QPointer<LaserSlider>, std::size_t>> _sliders;  // with their table rows
    TrText* _messageText;
    QWidget* _actions;
    QPushButton* _undo;
    QPushButton* _defaultsButton;
    QPushButton* _saveButton;
};

}  // namespace tarvona
