#pragma once

#include <QFrame>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tarvona {

class CalibrationStatusBadge;
class FbiQualificationScreen;
class TrText;

// The vertical shade over the range picture: dark at the top and bottom edges,
// clear in the middle. It takes no input.
class QualificationShade : public QWidget {
    Q_OBJECT
public:
    explicit QualificationShade(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The board on its stand at the screen's board rectangle, with the current
// stage's holes; a press anywhere on it is a mouse shot at that point.
class QualificationBoardLayer : public QWidget {
    Q_OBJECT
public:
    QualificationBoardLayer(const FbiQualificationScreen& screen, std::function<void(QPointF)> onPress,
                            QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const FbiQualificationScreen& _screen;
    std::function<void(QPointF)> _onPress;
};

// The 72 px bar at the top: back, title, the round of a series of rounds, the
// calibration badge from 1050 px, the distance, zoom and timer buttons, laser
// tuning (the "LASER" text from 1000 px, else an icon) and the history.
class QualificationTopBar : public QWidget {
    Q_OBJECT
public:
    QualificationTopBar(FbiQualificationScreen& screen, int bodyWidth, QWidget* parent = nullptr);

    void showState();

    QToolButton* backButton() const { return _back; }
    QLabel* roundLabel() const { return _round; }
    // nullptr below 1050 px.
    CalibrationStatusBadge* badge() const { return _badge; }
    QToolButton* calibrateButton() const { return _calibrate; }
    QToolButton* zoomButton() const { return _zoom; }
    QToolButton* settingsButton() const { return _settings; }
    // The "LASER" text button from 1000 px wide, else the icon button.
    QPushButton* laserTextButton() const { return _laserText; }
    QToolButton* laserIconButton() const { return _laserIcon; }
    QToolButton* historyButton() const { return _history; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FbiQualificationScreen& _screen;
    QToolButton* _back;
    QLabel* _round;
    CalibrationStatusBadge* _badge = nullptr;
    QToolButton* _calibrate;
    QToolButton* _zoom;
    QToolButton* _settings;
    QPushButton* _laserText = nullptr;
    QToolButton* _laserIcon = nullptr;
    QToolButton* _history;
};

// The card at the left: the stage, its distance, rounds and limit, its
// instruction, the points, the running stage's progress, the practice choice
// and the notes on the laser and the board. It scrolls vertically.
class QualificationBriefingCard : public QFrame {
    Q_OBJECT
public:
    static constexpr int cardWidth = 210;

    QualificationBriefingCard(FbiQualificationScreen& screen, QWidget* parent = nullptr);

    void showState();

    QLabel* seriesLabel() const { return _series; }
    QLabel* distanceLabel() const { return _distance; }
    QLabel* roundsLabel() const { return _rounds; }
    QLabel* instructionLabel() const { return _instruction; }
    QLabel* pointsLabel() const { return _points; }
    QProgressBar* progress() const { return _progress; }
    QComboBox* practiceChoice() const { return _practice; }
    QLabel* laserNote() const { return _laserNote; }

private:
    FbiQualificationScreen& _screen;
    QLabel* _series;
    QLabel* _distance;
    QLabel* _rounds;
    QLabel* _instruction;
    QLabel* _points;
    TrText* _thresholds;
    QProgressBar* _progress;
    QWidget* _practiceDivider;
    QComboBox* _practice;
    QLabel* _laserNote;
};

// The panel at the bottom: the status line, the buttons of the state (START
// and NEXT registered for the laser gate), wrapping below the status when
// narrow, and the notes; a progress indicator while the settings load.
class QualificationControlPanel : public QFrame {
    Q_OBJECT
public:
    QualificationControlPanel(FbiQualificationScreen& screen, QWidget* parent = nullptr);

    void showState();
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    QLabel* statusLabel() const { return _status; }
    QPushButton* cancelSignalButton() const { return _cancelSignal; }
    QPushButton* stopButton() const { return _stop; }
    QPushButton* startButton() const { return _startButton; }
    QPushButton* nextButton() const { return _nextButton; }
    QPushButton* summaryButton() const { return _summary; }
    QPushButton* newRunButton() const { return _newRun; }
    // The notes shown, top to bottom.
    std::vector<QString> shownNotes() const;
    QPushButton* historyErrorButton() const { return _historyError; }
    QProgressBar* loadingIndicator() const { return _loadingIndicator; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QPushButton*> shownButtons() const;
    std::vector<QWidget*> shownNoteWidgets() const;
    // Places the parts at a width; gives the height they take.
    int place(int width, bool apply) const;

    FbiQualificationScreen& _screen;
    QLabel* _status;
    QPushButton* _cancelSignal;
    QPushButton* _stop;
    QPushButton* _startButton;
    QPushButton* _nextButton;
    QPushButton* _summary;
    QPushButton* _newRun;
    TrText* _calibrationNote;
    TrText* _fitNote;
    QLabel* _errorNote;
    QPushButton* _historyError;
    QProgressBar* _loadingIndicator;
};

}  // namespace tarvona
