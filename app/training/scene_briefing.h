#pragma once

#include <QFrame>

class QLabel;
class QScrollArea;

namespace tarvona {

class TrText;

// The instruction box of a scene that starts by hand: the heading, the scene's
// instruction (shown unchanged as plain text; the caller passes it translated)
// and the reminder of how to start. As tall as its content; when its owner
// gives it less height, the column scrolls. A click on the heading folds the box
// into its heading and unfolds it again; in a window lower than 600 px it
// starts folded, so that it does not cover the targets of a small screen.
// Main thread only.
class SceneBriefing : public QFrame {
    Q_OBJECT
public:
    static constexpr int foldBelowWindowHeight = 600;

    explicit SceneBriefing(QString instruction, QWidget* parent = nullptr);

    bool isFolded() const { return _folded; }
    void setFolded(bool folded);
    // The width to give the box when available is the room: all of it unfolded,
    // the heading's width folded.
    int preferredWidth(int available) const;

    const QString& instruction() const { return _instruction; }
    QScrollArea* scrollArea() const { return _scroll; }
    TrText* heading() const { return _heading; }
    TrText* reminder() const { return _reminder; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    // Folded or unfolded: the owner places the box again.
    void foldedChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class InstructionText;

    QString _instruction;
    QScrollArea* _scroll;
    QWidget* _column;
    TrText* _heading;
    InstructionText* _text;
    TrText* _reminder;
    QLabel* _fold;
    bool _folded = false;
    int _lowWindow = -1;  // whether the window was low when last seen; -1 before
};

}  // namespace tarvona
