#pragma once

#include <QFrame>

class QScrollArea;

namespace tarvona {

class TrText;

// The instruction box of a scene that starts by hand: the heading, the scene's
// instruction (shown unchanged as plain text; the caller passes it translated)
// and the reminder of how to start. As tall as its content; when its owner
// gives it less height, the column scrolls. Main thread only.
class SceneBriefing : public QFrame {
    Q_OBJECT
public:
    explicit SceneBriefing(QString instruction, QWidget* parent = nullptr);

    const QString& instruction() const { return _instruction; }
    QScrollArea* scrollArea() const { return _scroll; }
    TrText* heading() const { return _heading; }
    TrText* reminder() const { return _reminder; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class InstructionText;

    QString _instruction;
    QScrollArea* _scroll;
    QWidget* _column;
    TrText* _heading;
    InstructionText* _text;
    TrText* _reminder;
};

}  // namespace tarvona
