#pragma once

#include <QWidget>

class QMouseEvent;

namespace tarvona {

class ToggleSwitch;
class TrText;

// One settings row: a title, an optional subtitle in smaller muted type below it,
// and a switch at the right. The Polish texts pass through the string table and
// follow language changes. A click anywhere on the row flips the switch; only
// such a user action emits clicked(checked), never setChecked. While disabled
// the row is shown but inert. Main thread only.
class SwitchRow : public QWidget {
    Q_OBJECT
public:
    explicit SwitchRow(const QString& polishTitle, const QString& polishSubtitle = {}, QWidget* parent = nullptr);

    bool isChecked() const;
    void setChecked(bool checked);
    ToggleSwitch* toggle() const { return _switch; }
    TrText* title() const { return _title; }
    // nullptr without a subtitle.
    TrText* subtitle() const { return _subtitle; }

Q_SIGNALS:
    void clicked(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TrText* _title;
    TrText* _subtitle = nullptr;
    ToggleSwitch* _switch;
};

}  // namespace tarvona
