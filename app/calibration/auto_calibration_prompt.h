#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace tarvona {

// The offer to calibrate the camera now, laid over the whole stage (its parent):
// the stage dimmed by black at 40 % and a framed panel in the centre with the
// title, a line saying what to do and the buttons "KALIBRUJ" (only when a camera
// is ready) and "ANULUJ", one under the other, all in the language in force.
// Main thread only.
class AutoCalibrationPrompt : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelWidth = 370;

    AutoCalibrationPrompt(bool cameraReady, std::function<void()> onStart, std::function<void()> onCancel,
                          QWidget* parent = nullptr);

    QLabel* title() const { return _title; }
    QLabel* line() const { return _line; }
    QPushButton* startButton() const { return _start; }
    QPushButton* cancelButton() const { return _cancel; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void coverParent();
    // The title, the line and ANULUJ in the language in force.
    void showTexts();

    QLabel* _title;
    QLabel* _line;
    QPushButton* _start;
    QPushButton* _cancel;
};

}  // namespace tarvona
