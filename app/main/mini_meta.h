#pragma once

#include <QString>
#include <QWidget>

#include "app/ui/painted_icons.h"

namespace tarvona {

// A small figure of a catalogue card: a rounded dark box 28 high with a gold
// icon (14) and one line of text shown as given, cut with an ellipsis when the
// box is narrower than the text. Main thread only.
class MiniMeta : public QWidget {
    Q_OBJECT
public:
    static constexpr int boxHeight = 28;
    static constexpr int iconSize = 14;

    MiniMeta(PaintedIcon icon, QString text, QWidget* parent = nullptr);

    PaintedIcon icon() const { return _icon; }
    const QString& text() const { return _text; }
    void setText(const QString& text);
    // The text as painted at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;

    PaintedIcon _icon;
    QString _text;
};

}  // namespace tarvona
