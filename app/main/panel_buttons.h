#pragma once

#include <QAbstractButton>
#include <functional>

#include "app/main/panel_section_id.h"
#include "app/ui/painted_icons.h"

namespace tarvona {

// A button of the projection panel: an 18 px icon and a heavy label on a
// translucent dark fill with a 1 px border and corner radius 6. Its label is
// chosen by the language of its place (labelAt), again whenever that changes.
// Main thread only.
class PanelButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        QRgb iconColour;
        QRgb textColour;
        QRgb border;
        int height;
        bool centred;  // false: the icon and the label from the left edge
    };

    PanelButton(Look look, PaintedIcon icon, std::function<QString(const QWidget* place)> labelAt,
                QWidget* parent = nullptr);

    PaintedIcon icon() const { return _icon; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showLabel();

    Look _look;
    PaintedIcon _icon;
    std::function<QString(const QWidget*)> _labelAt;
};

// A section's button in the side menu: the whole menu's width, 44 px high, a
// gold icon and the section's name in white.
class PanelMenuButton : public PanelButton {
    Q_OBJECT
public:
    PanelMenuButton(PanelSectionId section, QWidget* parent = nullptr);
    PanelSectionId section() const { return _section; }

private:
    PanelSectionId _section;
};

// The marker that brings a folded section window back: an eye, "POKAŻ" (or
// "SHOW"), a blank and the section's marker word, in gold within a thin gold
// frame, 42 px high.
class CollapsedSectionMarker : public PanelButton {
    Q_OBJECT
public:
    CollapsedSectionMarker(PanelSectionId section, QWidget* parent = nullptr);
    PanelSectionId section() const { return _section; }

private:
    PanelSectionId _section;
};

}  // namespace tarvona
