/*
 * Shows a small caption above a large figure on a painted card. The two labels are the sole store
 * of the texts: setTexts writes to them and the getters read them back.
 */
#include "app/scene/metric_tile_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/app_theme.h"

namespace tarvona {

MetricTileView::MetricTileView(const QString& label, const QString& value, QWidget* parent)
    : QFrame(parent),
      _caption(app_theme::plainTextLine(11, this, QFont::Bold)),
      _figure(app_theme::plainTextLine(24, this, QFont::Bold)) {
    setObjectName("metric-tile");
    _caption->setText(label);
    // With wrapping off, a long caption widens the tile instead of adding a line and making it
    // taller.
    _caption->setWordWrap(false);
    app_theme::setTextColour(_caption, app_theme::onSurfaceMuted);
    _figure->setText(value);
    _figure->setWordWrap(false);
    app_theme::setTextColour(_figure, app_theme::onSurface);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(4);
    column->addWidget(_caption);
    column->addWidget(_figure);
    setMinimumWidth(120);
}

void MetricTileView::setTexts(const QString& label, const QString& value) {
    _caption->setText(label);
    _figure->setText(value);
}

QString MetricTileView::label() const { return _caption->text(); }

QString MetricTileView::value() const { return _figure->text(); }

// QFrame's own painting is not called, so the card is all that is drawn behind the labels.
void MetricTileView::paintEvent(QPaintEvent*) {
    app_theme::paintCard(this, QColor::fromRgba(app_theme::surfaceHigh), 10);
}

}  // namespace tarvona
