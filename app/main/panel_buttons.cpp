/*
 * Measures, labels and paints the panel's text buttons, and sets up the two kinds that the side
 * menu and the folded sections use. A function given at construction supplies the label;
 * showLabel() asks it again when the button is shown, gets another parent or hears of a language
 * change. The result is kept as the button's text, from which both the size hint and the painting
 * work.
 */
#include "app/main/panel_buttons.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/l10n/translated_literals.h"
#include "app/main/panel_section_names.h"
#include "app/ui/app_theme.h"

namespace tarvona {

namespace {

constexpr QRgb gold = 0xFFD4A23E;
constexpr int glyph = 18;
constexpr int padding = 14;
constexpr int iconGap = 10;
constexpr int labelPixels = 14;

}  // namespace

PanelButton::PanelButton(Look look, PaintedIcon icon, std::function<QString(const QWidget*)> labelAt,
                         QWidget* parent)
    : QAbstractButton(parent), _look(look), _icon(icon), _labelAt(std::move(labelAt)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFont(app_theme::pixelFont(font(), labelPixels, QFont::Black));
    showLabel();
}

QSize PanelButton::sizeHint() const {
    // Rounded up so that a fraction of a pixel does not elide the label at its hinted width: an
    // advance of 61.2 counts as 62, which gives a width of 28 + 18 + 10 + 62 = 118.
    const int label = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    return {2 * padding + glyph + iconGap + label, _look.height};
}

void PanelButton::showLabel() {
    const QString label = _labelAt(this);
    // Stops here when the wording is the same, so that repeated show events do not ask the
    // parent's layout for a new pass.
    if (label == text()) return;
    setText(label);
    updateGeometry();
}

bool PanelButton::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showLabel();
    return QAbstractButton::event(event);
}

void PanelButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showLabel();
    QAbstractButton::changeEvent(event);
}

void PanelButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The half-pixel inset puts the middle of the 1 px pen on pixel centres; on the bare rectangle
    // half of the line would fall outside the widget.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const bool lit = isDown() || underMouse();
    painter.fillPath(outline, QColor(8, 12, 14, lit ? 235 : 190));
    painter.setPen(QPen(QColor::fromRgba(_look.border), 1));
    painter.drawPath(outline);

    const QFontMetrics metrics(font());
    const int room = width() - 2 * padding - glyph - iconGap;
    const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max(0, room));
    const int content = glyph + iconGap + metrics.horizontalAdvance(label);
    // At a width of 200 a 60 px label makes a content of 88 and starts at 56. When the content
    // nearly fills the button, the padding is the lower limit.
    const int left = _look.centred ? std::max(padding, (width() - content) / 2) : padding;
    drawPaintedIcon(painter, _icon, left, (height() - glyph) / 2.0, glyph, QColor::fromRgba(_look.iconColour));
    painter.setPen(QColor::fromRgba(_look.textColour));
    painter.drawText(QRect(left + glyph + iconGap, 0, room, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
}

namespace {

PaintedIcon menuIcon(PanelSectionId section) {
    switch (section) {
        case PanelSectionId::settings: return PaintedIcon::tune;
        case PanelSectionId::builder: return PaintedIcon::dashboardEdit;
        case PanelSectionId::savedStages: return PaintedIcon::saveToTray;
        case PanelSectionId::manual: return PaintedIcon::openBook;
        case PanelSectionId::contact: return PaintedIcon::headset;
        case PanelSectionId::history: return PaintedIcon::history;
    }
    return PaintedIcon::tune;
}

}  // namespace

// The label function captures the parameter, not _section: the base constructor already calls it,
// before _section is initialised.
PanelMenuButton::PanelMenuButton(PanelSectionId section, QWidget* parent)
    : PanelButton({gold, 0xFFFFFFFF, 0x40FFFFFF, 44, false}, menuIcon(section),
                  [section](const QWidget* place) { return panelMenuLabel(section, place); }, parent),
      _section(section) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

CollapsedSectionMarker::CollapsedSectionMarker(PanelSectionId section, QWidget* parent)
    : PanelButton({gold, gold, 0xB3D4A23E, 42, true}, PaintedIcon::eye,
                  [section](const QWidget* place) {
                      return (speaksPolish(place) ? QStringLiteral("POKAŻ ") : QStringLiteral("SHOW ")) +
                             _sectionLabel(section, place);
                  },
                  parent),
      _section(section) {
    // Fixed in both directions, so the marker stays as wide as its label needs and follows it when
    // the language changes.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

}  // namespace tarvona
