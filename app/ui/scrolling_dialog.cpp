#include "app/ui/scrolling_dialog.h"

#include <QEvent>
#include <QScrollBar>

#include "app/ui/app_theme.h"

namespace tarvona {

ScrollingDialog::ScrollingDialog(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setObjectName("ScrollingDialog");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setStyleSheet(app_theme::thinScrollBarStyle(app_theme::seed));
    setWidgetResizable(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
}

QSize ScrollingDialog::sizeHint() const {
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    const QSize wanted = content->sizeHint().expandedTo(content->minimumSizeHint());
    // Room for the scroll bar, which shows once the layer makes the dialog lower than this.
    return {wanted.width() + verticalScrollBar()->sizeHint().width(), wanted.height()};
}

bool ScrollingDialog::eventFilter(QObject* watched, QEvent* event) {
    // The content's size hint changed: the dialog layer places the dialog again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

bool ScrollingDialog::viewportEvent(QEvent* event) {
    // The content's size hint or fixed size changed (the viewport, its parent, is told).
    if (event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::viewportEvent(event);
}

}  // namespace tarvona
