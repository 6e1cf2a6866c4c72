#pragma once

#include <QFrame>
#include <QString>
#include <QWidget>
#include <string>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace tarvona {

class ReactiveSceneController;

// The bottom bar of the scene screen, which follows every notification of the
// model and of the history: showState shows the state again in place. Texts
// are in the language of the place they are built in. Main thread only.

// The controls bar of the HUD layouts "overlay" and "hidden": a rounded panel
// whose items flow onto further lines when the width runs out.
class SceneControlsBar : public QFrame {
    Q_OBJECT
public:
    SceneControlsBar(ReactiveSceneController& controller, bool narrow, QWidget* parent = nullptr);
    void showState(const ReactiveSceneController& controller);

    QLabel* roundLabel() const { return _round; }
    QLabel* modeMarker() const { return _marker; }
    QPushButton* modeSwitch() const { return _modeSwitch; }
    QPushButton* staticButton() const { return _static; }
    QPushButton* motionButton() const { return _motion; }
    QPushButton* startButton() const { return _start; }
    QToolButton* pauseButton() const { return _pause; }
    QLabel* startLine() const { return _startLine; }
    QLabel* messageLabel() const { return _message; }
    QPushButton* historyRetry() const { return _retry; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _narrow;
    QLabel* _round;
    QLabel* _marker;
    QPushButton* _modeSwitch;
    QPushButton* _static = nullptr;
    QPushButton* _motion = nullptr;
    QToolButton* _pause;
    QPushButton* _start;
    QLabel* _startLine = nullptr;
    QLabel* _message;
    QPushButton* _retry;
};

// The progress strip, 3 px high: one bar filled to a fraction, or equal
// segments 5 px apart of which some are lit.
class SceneProgressStrip : public QWidget {
    Q_OBJECT
public:
    explicit SceneProgressStrip(QWidget* parent = nullptr);
    // The model's progress: a continuous bar, or goalCount segments lit by the
    // plates' hit times in the "hit" mode (at most the six plates a model has;
    // further segments stay unlit) and below progress in every other mode.
    void showState(const ReactiveSceneController& controller);
    bool continuous() const { return _continuous; }
    double fraction() const { return _fraction; }
    const std::vector<bool>& segments() const { return _segments; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _continuous = false;
    double _fraction = 0;
    std::vector<bool> _segments;
};

// The shot ribbon, 54 px high: the placeholder text before the first shot,
// else a strip of 180 px cards, newest at the right end; a press on a card
// opens the statistics.
class SceneShotRibbon : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 54;
    static constexpr int cardWidth = 180;
    SceneShotRibbon(ReactiveSceneController& controller, QWidget* parent = nullptr);
    void showState(const ReactiveSceneController& controller);
    QLabel* placeholder() const { return _placeholder; }
    // The cards' texts, oldest first.
    QStringList cardTexts() const;

private:
    ReactiveSceneController& _controller;
    QLabel* _placeholder;
    QScrollArea* _scroll;
    QWidget* _strip;
    QHBoxLayout* _cards;
    std::string _shownSession;
    std::size_t _shownShots = 0;
};

// The dashboard of the HUD layout "bottom": the metrics with the pause and START
// buttons and the progress strip in a rounded panel; under it the shot ribbon
// (with the shot list on) and a row with the mode marker, the mode switch, the
// motion switch, "TIMER / SPLITY", (wide) "HISTORIA" and the save indicator.
class SceneDashboard : public QWidget {
    Q_OBJECT
public:
    SceneDashboard(ReactiveSceneController& controller, bool narrow, QWidget* parent = nullptr);
    void showState(const ReactiveSceneController& controller);

    // The captions of the metrics as shown, left to right.
    QStringList metricCaptions() const;
    // The value of the metric at index as shown.
    QString metricValue(int index) const;
    SceneProgressStrip* strip() const { return _strip; }
    SceneShotRibbon* ribbon() const { return _ribbon; }
    QPushButton* historyButton() const { return _history; }
    QToolButton* motionSwitch() const { return _motionSwitch; }
    QToolButton* saveIndicator() const { return _save; }
    QPushButton* startButton() const { return _start; }

private:
    struct Metric {
        QLabel* caption;
        QLabel* value;
        QLabel* unit;
    };
    Metric addMetric(QHBoxLayout* row, const QString& caption, const QString& unit);
    void showSaveIndicator(const ReactiveSceneController& controller);

    ReactiveSceneController& _controller;
    bool _narrow;
    std::vector<Metric> _metrics;
    QToolButton* _pause;
    QPushButton* _start;
    SceneProgressStrip* _strip;
    SceneShotRibbon* _ribbon = nullptr;
    QLabel* _marker;
    QPushButton* _modeSwitch;
    QToolButton* _motionSwitch;
    QPushButton* _history = nullptr;
    QToolButton* _save;
};

}  // namespace tarvona
