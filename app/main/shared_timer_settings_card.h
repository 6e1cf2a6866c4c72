#pragma once

#include <QStringList>
#include <array>

#include "app/main/builder_fields.h"
#include "app/training/core/timer_settings.h"

class QLabel;
class QPushButton;

namespace tarvona {

// The six summary lines of the shared timer settings (voice command, delay,
// beep volume, shot sound, splits, results), in English or in Polish.
QStringList sharedTimerSummaryLines(const TrainingTimerSettings& settings, bool english);

// "Timer i widok" of the settings section: the summary of the timer settings
// of the home above it (the default settings without one), in English when
// the chosen language is English, else in Polish; the buttons that open the
// target zoom, the timer settings and the laser tuning of that home, disabled
// without one; and a note that every scene shares these settings. It follows
// the home when it is shown or moved. Main thread only.
class SharedTimerSettingsCard : public PlacedTextsView {
    Q_OBJECT
public:
    explicit SharedTimerSettingsCard(QWidget* parent = nullptr);

    QStringList summary() const;
    QPushButton* zoomButton() const { return _zoom; }
    QPushButton* timerButton() const { return _timer; }
    QPushButton* laserTuningButton() const { return _laserTuning; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showTexts() override;

    std::array<QLabel*, 6> _lines;
    QPushButton* _zoom;
    QPushButton* _timer;
    QPushButton* _laserTuning;
};

}  // namespace tarvona
