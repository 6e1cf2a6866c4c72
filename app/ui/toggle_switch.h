#pragma once

#include <QAbstractButton>

namespace tarvona {

// An on/off switch: a rounded track with a thumb at the right (on, accent
// colour) or at the left (off). It is a checkable button: the user's click
// emits clicked(checked); setChecked from code emits no clicked, so a view that
// shows a state it reads never echoes an action. Main thread only.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvona
