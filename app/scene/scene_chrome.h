#pragma once

#include <QFrame>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace tarvona {

class ReactiveSceneController;
class TrText;

// The parts of the scene screen that are built anew with the whole screen.
// Texts are in the language of the place they are built in. Main thread only.

// The 72 px header: back, emblem, (wide) product and scene label, target size,
// the game's settings, timer and view, laser tuning, history, (wide) category,
// the shot-sound switch and help. leave closes the screen.
class SceneHeader : public QFrame {
    Q_OBJECT
public:
    static constexpr int height = 72;
    SceneHeader(ReactiveSceneController& controller, bool narrow, std::function<void()> leave,
                QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The title block: the letter-spaced series line, the scene's title (30 px
// narrow, 44 px wide) and its subtitle. Presses pass through it.
class SceneTitleBlock : public QWidget {
    Q_OBJECT
public:
    SceneTitleBlock(const ReactiveSceneController& controller, bool narrow, QWidget* parent = nullptr);
};

// The status block: two centred lines from the model and the start sequence.
// Presses pass through it.
class SceneStatusBlock : public QWidget {
    Q_OBJECT
public:
    explicit SceneStatusBlock(QWidget* parent = nullptr);
    void showState(const ReactiveSceneController& controller);
    QLabel* headline() const { return _headline; }
    QLabel* detail() const { return _detail; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* _headline;
    QLabel* _detail;
};

// The guide over everything: the scene's title, its guide text and "WRÓĆ DO
// ARENY", which hides the guide and leaves the scene paused.
class SceneGuide : public QWidget {
    Q_OBJECT
public:
    SceneGuide(ReactiveSceneController& controller, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _column;
};

}  // namespace tarvona
