#pragma once

#include <QWidget>
#include <chrono>

#include "engine/core/scheduler.h"

class QPushButton;
class QToolButton;

namespace tarvona {

class CameraCalibration;
class ComparisonBoardCanvas;
class TrText;
class TrainingProjectionPalette;

// A full page on which both laser detectors can be watched on a known picture:
// six coloured patches with discs sliding left and right, drawn through the
// projection colour filter like a training scene. While the page exists the
// engine's comparisonBoardOpen is true, so accepted hits go no further and no
// training result is recorded. Its title bar holds the back button (which pops
// and deletes the page) and "ZATRZYMAJ RUCH" / "WŁĄCZ RUCH", which stops the
// discs where they stand and resumes them from there. The motion runs on the
// given scheduler. Main thread only.
class LaserComparisonBoard : public QWidget {
    Q_OBJECT
public:
    // The process-wide engine on the main-thread scheduler.
    explicit LaserComparisonBoard(QWidget* parent = nullptr);
    LaserComparisonBoard(CameraCalibration& engine, QWidget* parent = nullptr);
    LaserComparisonBoard(CameraCalibration& engine, Scheduler& scheduler, QWidget* parent = nullptr);
    ~LaserComparisonBoard() override;

    static constexpr std::chrono::milliseconds frameInterval{16};

    bool animating() const { return _animating; }
    void setAnimating(bool animating);
    // The discs' place: 0 → 1 in 4 s and back in 4 s, repeating.
    double progress() const;

    ComparisonBoardCanvas* canvas() const { return _canvas; }
    TrainingProjectionPalette* palette() const { return _palette; }
    QPushButton* motionButton() const { return _motionButton; }
    QToolButton* backButton() const { return _back; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void tick();
    void showTexts();
    double elapsedMs() const;

    CameraCalibration& _engine;
    Scheduler& _scheduler;
    Scheduler::TimerId _timer = 0;
    bool _animating = false;
    // Motion time before the current run, and when the current run started.
    std::chrono::duration<double, std::milli> _elapsedBefore{0};
    Scheduler::TimePoint _runStarted;

    QToolButton* _back;
    TrText* _title;
    QPushButton* _motionButton;
    ComparisonBoardCanvas* _canvas;
    TrainingProjectionPalette* _palette;
};

}  // namespace tarvona
