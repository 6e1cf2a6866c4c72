#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "engine/core/scheduler.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QWindow;

namespace tarvona {

class CameraCalibration;
class SceneLightGuard;
class SceneReferenceLayer;

// The calibration engine's face on the shown picture. The root keeps it full
// size above every screen, dialog and notification. It holds no calibration
// state: everything it shows is read from the engine, and it is rebuilt on each
// of the engine's notifications.
//
// - While a mapping is in force, no calibration runs and the hit test is off, it
//   darkens the picture by the scene brightness.
// - While a diagnostics recording runs (hit test off) it shows a small label.
// - While the engine shows a board or runs the hit test it lays an opaque
//   surface over everything that takes all pointer input: the markers with their
//   numbers, the status line and "ANULUJ"; or the test screen with counter,
//   crosses, ring, contrast halves, analysis lines and the test's buttons.
// Otherwise pointer input passes through it.
//
// It reports its size and the display's pixel ratio to the engine whenever they
// may change, loads the stored profile when first shown, and owns the scene
// reference capture, which renders the source (the root) with its darkening and
// test screen. Main thread only.
class CalibrationAppLayer : public QWidget {
    Q_OBJECT
public:
    CalibrationAppLayer(QWidget* source, CameraCalibration& engine, SceneLightGuard& guard, Scheduler& scheduler,
                        QWidget* parent = nullptr);
    // The process-wide engine and guard, on the main-thread scheduler.
    explicit CalibrationAppLayer(QWidget* source, QWidget* parent = nullptr);
    ~CalibrationAppLayer() override;

    SceneReferenceLayer* sceneReference() const { return _sceneReference; }

    // What the layer shows now.
    bool surfaceShown() const;
    bool darkeningShown() const;
    // The darkening's black opacity, 0 while it is not shown.
    double darkeningOpacity() const;
    double counterPixelSize() const;

    QLabel* recordingLabel() const { return _recordingLabel; }
    QLabel* statusLine() const { return _statusLine; }
    QLabel* counter() const { return _counter; }
    QPushButton* resetButton() const { return _resetButton; }
    QLabel* instruction() const { return _instruction; }
    QPushButton* recordButton() const { return _recordButton; }
    QLabel* diagnosticsResult() const { return _diagnosticsResult; }
    QPushButton* contrastButton() const { return _contrastButton; }
    QLabel* brightnessLine() const { return _brightnessLine; }
    QCheckBox* ringCheckBox() const { return _ringCheckBox; }
    QLabel* statusBox() const { return _statusBox; }
    QPushButton* endButton() const { return _endButton; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    class Marks;

    void rebuild();
    void layoutParts();
    void reportViewport();
    void followScreenOf(QWindow* window);
    void decodeMarkers();
    // The surface with contrast halves, markers and numbers, drawn once per state.
    const QPixmap& surfacePicture();
    QString translated(const QString& polish) const;

    CameraCalibration& _engine;
    SceneReferenceLayer* _sceneReference;
    bool _loadStarted = false;
    QPointer<QWindow> _followedWindow;

    std::string _markerTag;
    std::vector<QImage> _markers;
    QPixmap _surfaceCache;
    QString _surfaceCacheKey;

    QLabel* _recordingLabel;
    QLabel* _instruction;
    QWidget* _column;
    QPushButton* _recordButton;
    QLabel* _diagnosticsResult;
    QPushButton* _contrastButton;
    QLabel* _brightnessLine;
    QCheckBox* _ringCheckBox;
    QLabel* _statusBox;
    Marks* _marks;
    QWidget* _topLine;
    QLabel* _statusLine;
    QLabel* _counter;
    QPushButton* _resetButton;
    QPushButton* _endButton;
};

}  // namespace tarvona
