#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "app/calibration/signal_map_view.h"
#include "app/l10n/tr_text.h"
#include "app/ui/switch_row.h"

namespace tarvona {

class CameraCalibration;
class CollapsibleSection;

// The collapsible section "Porównanie detektorów": it chooses the detector that
// records shots, switches the side-by-side comparison and the live signal map,
// shows the host's comparison figures, starts the light 8-second diagnostics
// recording and opens the comparison board. It keeps no state: it reads the
// engine and rebuilds on its notifications. Its controls act only while no
// calibration and no diagnostics recording runs; closing the section turns the
// signal map off at the host when it is on. Main thread only.
class LaserExperimentControls : public QWidget {
    Q_OBJECT
public:
    explicit LaserExperimentControls(QWidget* parent = nullptr);
    explicit LaserExperimentControls(CameraCalibration& engine, QWidget* parent = nullptr);

    CollapsibleSection* section() const { return _section; }
    // The parts of the open section; nullptr while it is closed.
    QComboBox* detectorChoice() const { return _detector; }
    SwitchRow* compareSwitch() const { return _compare; }
    SwitchRow* previewSwitch() const { return _preview; }
    SignalMapView* signalMap() const { return _signalMap; }
    QLabel* figures() const { return _figures; }
    QPushButton* recordButton() const { return _record; }
    QPushButton* boardButton() const { return _board; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildContents();
    void refresh();
    bool controlsEnabled() const;
    bool english() const;

    CameraCalibration& _engine;
    CollapsibleSection* _section;
    QPointer<QComboBox> _detector;
    QPointer<TrText> _detectorLabel;
    QPointer<SwitchRow> _compare;
    QPointer<SwitchRow> _preview;
    QPointer<SignalMapView> _signalMap;
    QPointer<QLabel> _figures;
    QPointer<QPushButton> _record;
    QPointer<QPushButton> _board;
};

}  // namespace tarvona
