/*
 * Wraps content in a borderless scroll area whose viewport and content leave their backgrounds
 * unfilled, with a scroll bar as needed along each requested orientation and none along the other.
 */
#include "app/ui/plain_scroll_area.h"

#include <QScrollArea>
#include <QScrollBar>

#include "app/ui/app_theme.h"

namespace tarvona {

QScrollArea* plainScrollArea(QWidget* content, Qt::Orientations scrolling, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the content's background fill on; set earlier, it would
    // be undone.
    content->setAutoFillBackground(false);
    const QString bar = app_theme::thinScrollBarStyle(app_theme::onSurfaceMuted);
    area->setHorizontalScrollBarPolicy(scrolling & Qt::Horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(scrolling & Qt::Vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->horizontalScrollBar()->setStyleSheet(bar);
    area->verticalScrollBar()->setStyleSheet(bar);
    return area;
}

}  // namespace tarvona
