#pragma once

#include <QWidget>

namespace tarvona {

// The start signal shown instead of heard, for a run that starts while the sound
// output fails: a thick frame around the whole picture and a large "START" in its
// middle, both in the start colour. It lies over the screen it is given and lets
// every click and shot through. The screen shows it for the beep's length
// (TimerStartController::showingSignal). Main thread only.
class StartSignalFlash : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb colour = 0xFF4CCB82;

    explicit StartSignalFlash(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Tells the shooter, once for the life of the window, that the sound is off and
// how to turn it on: a notice on the root's notification bar. A context outside a
// root shows nothing.
void noticeSoundOffOnce(QWidget* context);

}  // namespace tarvona
