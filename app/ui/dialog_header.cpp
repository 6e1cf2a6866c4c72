/*
 * Makes the parts of a dialog's header one by one, so that a caller can pass them to
 * dialogHeaderRow() or leave the icon or the cross out. Glyphs are painted from theme colours at
 * the moment a part is made.
 */
#include "app/ui/dialog_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"

namespace tarvona {

namespace {

constexpr int titlePixels = 20;
constexpr int glyphPixels = 22;

}  // namespace

QFont dialogTitleFont() { return app_theme::pixelFont(titlePixels, QFont::Bold); }

QLabel* dialogHeaderIcon(PaintedIcon icon, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName("dialog-header-icon");
    const QIcon glyph = paintedIcon(icon, QColor::fromRgba(app_theme::seed), glyphPixels);
    label->setPixmap(glyph.pixmap(glyphPixels, glyphPixels));
    // The fixed size keeps a layout from stretching the label beyond its pixmap.
    label->setFixedSize(glyphPixels, glyphPixels);
    return label;
}

QToolButton* makeDialogCloseButton(QWidget* parent) {
    auto* close = new QToolButton(parent);
    close->setIcon(paintedIcon(PaintedIcon::close, QColor::fromRgba(app_theme::onSurface), glyphPixels));
    close->setIconSize(QSize(glyphPixels, glyphPixels));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(localizedLiteral(parent, QStringLiteral("Zamknij")));
    return close;
}

// The row comes back without a parent: the caller has to put it into a layout or a widget. Only
// the title has a stretch factor, which is what pushes the cross to the right edge.
QHBoxLayout* dialogHeaderRow(QLabel* icon, QWidget* title, QToolButton* close) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    if (icon) row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(title, 1, Qt::AlignVCenter);
    if (close) row->addWidget(close, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace tarvona
