#pragma once

#include <QAbstractButton>
#include <QString>
#include <functional>

namespace tarvona {

// A filter of the training centre: a rounded box 38 high with its label (a
// Polish text shown through the string table) centred. Selected, it is filled
// gold with dark text and a gold border; otherwise dark with a thin grey border
// and white text. A click anywhere on it runs the tap action. Main thread only.
class TrainingCenterFilterChip : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int chipHeight = 38;

    TrainingCenterFilterChip(QString label, bool selected, std::function<void()> tap, QWidget* parent = nullptr);

    const QString& label() const { return _label; }
    bool isSelected() const { return _selected; }
    // The label in the language in force.
    QString shownLabel() const;

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString _label;
    bool _selected;
};

}  // namespace tarvona
