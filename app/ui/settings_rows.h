#pragma once

#include <QFrame>
#include <QString>
#include <functional>

class QLabel;
class QToolButton;

namespace tarvona {

class TrText;

// The building blocks of a settings column: headings, a labelled value line,
// a row that opens something, and a counter with minus and plus. Polish texts
// pass through the string table and follow the language. Main thread only.

// A heading of a group of settings (amber capitals).
TrText* settingsHeading(const QString& polish);

// A note in small muted type.
TrText* settingsNote(const QString& polish);

// A line with a Polish label at the left and a value text (shown as given) at the right.
class ValueLine : public QWidget {
public:
    explicit ValueLine(const QString& polishLabel, QWidget* parent = nullptr);
    TrText* label() const { return _label; }
    QLabel* value() const { return _value; }

private:
    TrText* _label;
    QLabel* _value;
};

// A row with a title, a subtitle and a chevron that runs onClick when clicked.
class ActionRow : public QFrame {
public:
    ActionRow(const QString& polishTitle, std::function<void()> onClick, QWidget* parent = nullptr);
    TrText* title() const { return _title; }
    QLabel* subtitle() const { return _subtitle; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TrText* _title;
    QLabel* _subtitle;
    std::function<void()> _onClick;
};

// A count between a minus and a plus button, with a title and subtitle at the left.
class CounterRow : public QWidget {
public:
    CounterRow(const QString& polishTitle, const QString& polishSubtitle, QWidget* parent = nullptr);
    QToolButton* decrease() const { return _decrease; }
    QToolButton* increase() const { return _increase; }
    QLabel* count() const { return _count; }

private:
    QToolButton* _decrease;
    QLabel* _count;
    QToolButton* _increase;
};

}  // namespace tarvona
