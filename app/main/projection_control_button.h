#pragma once

#include <QAbstractButton>
#include <functional>

namespace tarvona {

class WidgetKey;

// The large START/STOP control in the stage's bottom-right corner: "START" on
// green while no run is armed, "STOP" on red while one is. Its key lets the
// laser road press it with a hit. The words are the same in every language.
class ProjectionControlButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int controlWidth = 180;
    static constexpr int controlHeight = 58;

    explicit ProjectionControlButton(QWidget* parent = nullptr);

    // running picks the word, the colour and which operation a press calls; an
    // unset operation does nothing. key, when given, is where the control registers.
    void setState(bool running, std::function<void()> onStart, std::function<void()> onStop, WidgetKey* key);
    bool running() const { return _running; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _running = false;
    std::function<void()> _onStart;
    std::function<void()> _onStop;
};

}  // namespace tarvona
