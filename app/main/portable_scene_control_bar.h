#pragma once

#include <QWidget>
#include <functional>

namespace tarvona {

class ChromeButton;
class FlowLayout;
class HomeToolButton;
class ProjectionControlButton;
class TrText;

// What the control bar runs; the home hands it a new one on every rebuild.
struct PortableSceneControlBarInput {
    bool running = false;
    std::function<void()> onStart;
    std::function<void()> onStop;  // stops the run and shows its summary
    std::function<void()> onReset;
};

// The run's own controls along the stage's bottom edge while the projection
// panel is closed: the caption "● TRENING"; the run's times and splits; RESET
// and the large START/STOP control. (The history, the timer settings and the
// target scale are the top bar's tools, not repeated here.) The three groups
// spread over one line and wrap onto further lines when the bar is narrow. The
// run-times tool and the control's key come from the home screen that contains
// the bar; without one the tool is disabled and the control has no key. Keeps
// no state of its own.
// Main thread only.
class PortableSceneControlBar : public QWidget {
    Q_OBJECT
public:
    // control: the START/STOP control to hold at the bar's right end (the
    // stage's own, which the bar takes into its layout); a new one when none.
    explicit PortableSceneControlBar(ProjectionControlButton* control = nullptr, QWidget* parent = nullptr);

    void setInput(PortableSceneControlBarInput input);
    const PortableSceneControlBarInput& input() const { return _input; }

    TrText* caption() const { return _caption; }
    HomeToolButton* runTimesButton() const { return _runTimes; }
    ChromeButton* resetButton() const { return _reset; }
    ProjectionControlButton* control() const { return _control; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void attachControl();

    PortableSceneControlBarInput _input;
    FlowLayout* _groups;
    TrText* _caption;
    HomeToolButton* _runTimes;
    ChromeButton* _reset;
    ProjectionControlButton* _control;
};

}  // namespace tarvona
