#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "app/stage/core/shared_stage_list.h"

namespace tarvona {

class CalibrationStatusBadge;
class ChromeButton;
class HomeToolButton;
class ScenarioSelector;
class StageLogo;

// What the top bar shows; the home hands it a new one on every rebuild.
struct StageTopBarInput {
    QString scenarioName;  // shown by the selector only while stages is empty
    std::int64_t selectedStageIndex = 0;
    SharedStageList stages;
    std::function<void(std::int64_t index)> onSelectScenario;
    std::function<void()> onInfo;
    std::function<void()> onScenes;
    std::function<void()> onPanel;  // opens or closes the projection panel
    std::function<void()> onCalibration;  // the calibration badge's click: opens the calibration
};

// The bar above the projected training area: the logo, the scenario selector,
// the home's quick tools (target zoom, timer, laser tuning, scene history), the
// INFO button, the calibration badge and the SCENY and PANEL buttons. Below a
// window width of 1040 px it stands in two rows, 120 px high, with the laser
// tuning as an icon; from 1040 px it is one band 76 px high with the laser
// tuning as the gold text button "LASER". It keeps no state of its own.
// Main thread only.
class StageTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int wideFromWindowWidth = 1040;
    static constexpr int narrowHeight = 120;
    static constexpr int wideHeight = 76;

    explicit StageTopBar(QWidget* parent = nullptr);

    // Takes the input's actions; shows it only when it differs from the input shown.
    void setInput(StageTopBarInput input);
    const StageTopBarInput& input() const { return _input; }
    // How many inputs the bar has shown.
    int builds() const { return _builds; }
    // One band (the window is at least 1040 px wide) or two rows.
    bool isWide() const { return _wide; }

    ScenarioSelector* selector() const { return _selector; }
    StageLogo* logo() const { return _logo; }
    HomeToolButton* zoomButton() const { return _zoom; }
    HomeToolButton* timerButton() const { return _timer; }
    // The laser-tuning button of the layout in force (icon or "LASER").
    HomeToolButton* laserButton() const;
    HomeToolButton* historyButton() const { return _history; }
    ChromeButton* infoButton() const { return _info; }
    ChromeButton* scenesButton() const { return _scenes; }
    ChromeButton* panelButton() const { return _panel; }
    CalibrationStatusBadge* badge() const { return _badge; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setWide(bool wide);
    void relayout();

    StageTopBarInput _input;
    int _builds = 0;
    bool _wide = false;
    StageLogo* _logo;
    ScenarioSelector* _selector;
    HomeToolButton* _zoom;
    HomeToolButton* _timer;
    HomeToolButton* _laserIcon;
    HomeToolButton* _laserText;
    HomeToolButton* _history;
    ChromeButton* _info;
    CalibrationStatusBadge* _badge;
    ChromeButton* _scenes;
    ChromeButton* _panel;
};

}  // namespace tarvona
