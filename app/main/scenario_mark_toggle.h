#pragma once

#include <QAbstractButton>
#include <functional>

namespace tarvona {

// The review mark of a catalogue card: a 32 × 32 rounded square with a 2-wide
// border, green with a dark check mark when the scene is marked, dark with a
// light border and empty when not. Its tooltip says what a click does, in the
// language in force; a click runs the mark action. Without an action it is
// disabled. Main thread only.
class ScenarioMarkToggle : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int side = 32;
    static constexpr QRgb green = 0xFF4CCB82;

    ScenarioMarkToggle(bool marked, std::function<void()> mark, QWidget* parent = nullptr);

    bool isMarked() const { return _marked; }
    // The Polish tooltip, shown through the string table.
    QString polishToolTip() const;

    QSize sizeHint() const override { return {side, side}; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showToolTip();

    bool _marked;
};

}  // namespace tarvona
