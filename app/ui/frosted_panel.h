#pragma once

#include <QFrame>

namespace tarvona {

// The home's framed panel: a box of a fixed width with a near-black fill, a
// faint 1-px border, corner radius 8 and 16 px around its content. It frames the
// side menu, the section window and the prompts over the stage. The fill lets
// only a trace of the picture beneath through (6 %), so that its texts stay
// readable over plates, result cards and bright stages alike.
// Main thread only.
class FrostedPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr QRgb fill = 0xF0071014;
    static constexpr QRgb border = 0x553A4B55;
    static constexpr int padding = 16;

    // Takes child (which may be null, to be set later with setChild).
    FrostedPanel(int width, QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return _child; }
    void setChild(QWidget* child);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* _child = nullptr;
};

// Paints the framed box of the panels and menu cards over widget's whole area.
void paintFrostedBox(QWidget& widget);

}  // namespace tarvona
