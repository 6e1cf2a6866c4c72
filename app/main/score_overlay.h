#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "app/stage/core/shot_row.h"
#include "app/training/core/timer_settings.h"

class QLabel;

namespace tarvona {

class ShadowedLines;
class TrainingHud;

// What the result overlay shows; the home hands it a new one on every rebuild.
struct ScoreOverlayInput {
    double elapsed = 0;  // run time, seconds
    int score = 0;
    QString statusText;  // a Polish status word or phrase of the run
    std::int64_t maxErrors = -1;  // negative: the stage has no error limit
    std::int64_t shotLimit = 0;
    QString stageName;           // the active stage's name as stored
    std::vector<ShotRow> shots;  // newest first
    // The home's timer settings (the defaults without a home): the result-panel
    // layout and whether the shot rows are listed.
    TrainingTimerSettings timerSettings;

    friend bool operator==(const ScoreOverlayInput&, const ScoreOverlayInput&) = default;
};

// The run's result at the stage's right edge. (The stage's tools live in its
// top bar alone, not repeated here.) A stage with an error limit shows a box
// with the hits over the shot limit, the points, the misses over the limit and
// the status; any other stage the result panel with the run time, the first
// shot, the last split and, when asked, the shot rows, and under it the points
// and the status. With the result panel hidden it shows nothing. 192 px
// wide below a window height of 720, else 238; below a window height of 600 it
// lists no shot rows, so that it ends above the stage's control bar. Keeps no
// state of its own. Main thread only.
class ScoreOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int compactBelowWindowHeight = 720;
    static constexpr int compactWidth = 192;
    static constexpr int fullWidth = 238;
    static constexpr int rowsFromWindowHeight = 600;

    explicit ScoreOverlay(QWidget* parent = nullptr);

    // Shows input unless it equals the input shown.
    void setInput(ScoreOverlayInput input);
    const ScoreOverlayInput& input() const { return _input; }
    // How many inputs the overlay has shown.
    int builds() const { return _builds; }
    bool isCompact() const { return _compact; }

    int hits() const;
    int misses() const;

    // The box of a stage with an error limit (nullptr otherwise) and its lines as shown.
    QWidget* errorBox() const { return _errorBox->isVisibleTo(this) ? _errorBox : nullptr; }
    QString errorTitle() const;
    QString errorHits() const;
    QString errorScore() const;
    QString errorCount() const;
    QString errorStatus() const;
    // The result panel of a stage without an error limit (nullptr otherwise) and the line under it.
    TrainingHud* hud() const;
    QString hudFooter() const;

    // The size it has fixed for its content.
    QSize sizeHint() const override { return minimumSize(); }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setCompact(bool compact);
    void showInput();

    ScoreOverlayInput _input;
    int _builds = 0;
    bool _compact = false;
    bool _rowsFit = true;
    QWidget* _errorBox;
    QLabel* _errorTitle;
    QLabel* _errorHits;
    QLabel* _errorScore;
    QLabel* _errorCount;
    QLabel* _errorStatus;
    TrainingHud* _hud;
    ShadowedLines* _footer;
};

}  // namespace tarvona
