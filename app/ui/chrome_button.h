#pragma once

#include <QAbstractButton>
#include <QColor>

#include "app/ui/painted_icons.h"

namespace tarvona {

// A button of the stage's chrome (top bar, result overlay, control bar): a
// painted icon, with or without a label, drawn to read over any projected
// picture. The label and the tooltip are Polish texts shown through the string
// table at the button's place, again whenever the language changes.
// Main thread only.
class ChromeButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look {
        hud,   // filled near-black, grey frame, white icon and label
        icon,  // the icon alone on a faint dark disc; its meaning in the tooltip
        text,  // the icon and the label in one colour, no fill
    };

    ChromeButton(Look look, PaintedIcon icon, QString polishLabel, QWidget* parent = nullptr);

    Look look() const { return _look; }
    PaintedIcon icon() const { return _icon; }
    const QString& polishLabel() const { return _polishLabel; }
    // A Polish tooltip, shown through the string table.
    void setPolishToolTip(const QString& polish);
    const QString& polishToolTip() const { return _polishToolTip; }
    // The colour of the icon and the label (white unless set).
    void setColour(const QColor& colour);
    // The icon's side in logical pixels (20 for the icon look, else 18, unless set).
    void setGlyphSize(int pixels);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showTexts();

    Look _look;
    PaintedIcon _icon;
    QString _polishLabel;
    QString _polishToolTip;
    QColor _colour = Qt::white;
    int _glyph;
};

// The filled chrome button with an 18 px icon and a heavy label, 42 px high.
class HudButton : public ChromeButton {
    Q_OBJECT
public:
    static constexpr int buttonHeight = 42;
    HudButton(QString polishLabel, PaintedIcon icon, QWidget* parent = nullptr)
        : ChromeButton(Look::hud, icon, std::move(polishLabel), parent) {}
};

}  // namespace tarvona
