/*
 * Centres one dialog in a layer over the window and ends the mouse presses and keys that reach
 * that layer. It never closes the dialog itself: a dismissal is only requested through the
 * callback, and the owner decides what follows. After forgetDialog() the pointer is null, and both
 * layout and Tab handling do nothing.
 */
#include "app/ui/dialog_surround.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace tarvona {

namespace {

constexpr QColor dimColour(0, 0, 0, 150);

bool takesTabFocus(const QWidget* widget) {
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

}  // namespace

DialogSurroundLayer::DialogSurroundLayer(QWidget* dialog, DialogOptions options,
                                         std::function<void()> onDismissRequest, QWidget* parent)
    : QWidget(parent), _dialog(dialog), _options(options), _onDismissRequest(std::move(onDismissRequest)) {
    setFocusPolicy(Qt::NoFocus);
    dialog->setParent(this);
    // Needed because setParent() hides the dialog; it becomes visible together with this layer.
    dialog->show();
}

// Takes the size hint within the dialog's own limits, then cuts it to the room inside the inset.
// In a 1000 by 700 layer with inset 16 the room is 968 by 668: a dialog 400 wide that needs a
// height of 900 becomes 400 by 668.
void DialogSurroundLayer::layoutDialog() {
    if (!_dialog) return;
    const int inset = std::max(0, _options.inset_px);
    const QRect room = rect().adjusted(inset, inset, -inset, -inset);
    QSize size = _dialog->sizeHint().expandedTo(_dialog->minimumSize()).boundedTo(_dialog->maximumSize());
    // A layer smaller than twice the inset gives a negative room; the size then stops at zero.
    size = size.boundedTo(room.size()).expandedTo(QSize(0, 0));
    // A dialog of fixed width whose texts wrap is as high as they need at that width.
    if (const int needed = _dialog->hasHeightForWidth() ? _dialog->heightForWidth(size.width()) : -1; needed >= 0) {
        // The upper bound is never below the minimum height, as std::clamp requires. A dialog
        // whose minimum exceeds the room therefore keeps that minimum and reaches past the inset.
        size.setHeight(std::clamp(needed, _dialog->minimumHeight(), std::max(_dialog->minimumHeight(), room.height())));
    }
    _dialog->setGeometry(QRect(QPoint(0, 0), size).translated(room.center() - QRect(QPoint(0, 0), size).center()));
}

bool DialogSurroundLayer::event(QEvent* event) {
    // The dialog's size hint changed (it has no layout to tell): place it again.
    if (event->type() == QEvent::LayoutRequest) layoutDialog();
    return QWidget::event(event);
}

void DialogSurroundLayer::paintEvent(QPaintEvent*) {
    if (_options.surround != DialogSurround::dim) return;
    QPainter painter(this);
    painter.fillRect(rect(), dimColour);
}

void DialogSurroundLayer::resizeEvent(QResizeEvent*) { layoutDialog(); }

void DialogSurroundLayer::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (_options.dismiss == DialogDismiss::byBackgroundOrEscape) _onDismissRequest();
}

void DialogSurroundLayer::keyPressEvent(QKeyEvent* event) {
    // Keys the dialog left unhandled end here and never reach the screens.
    event->accept();
    // Both other modes accept Escape, so only onlyByDialog is tested.
    if (event->key() == Qt::Key_Escape && _options.dismiss != DialogDismiss::onlyByDialog) _onDismissRequest();
}

// Returning true tells Qt that the move was handled, even when there is nothing to focus, so the
// focus does not wander out to the screens.
bool DialogSurroundLayer::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab cycle through the dialog's own controls only.
    if (!_dialog) return true;
    std::vector<QWidget*> chain;
    QWidget* widget = _dialog;
    // Qt's focus chain is a ring through the whole window: one round from the dialog collects its
    // Tab stops in order and skips the widgets outside it.
    do {
        if ((widget == _dialog || _dialog->isAncestorOf(widget)) && takesTabFocus(widget)) chain.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget && widget != _dialog);
    if (chain.empty()) return true;
    const auto current = std::find(chain.begin(), chain.end(), QApplication::focusWidget());
    std::ptrdiff_t index = current == chain.end() ? -1 : current - chain.begin();
    const auto count = static_cast<std::ptrdiff_t>(chain.size());
    // The focus is on none of the stops: Tab starts at the first, Shift+Tab at the last.
    if (index < 0) {
        index = next ? 0 : count - 1;
    } else {
        // Going back adds count - 1 instead of subtracting 1, which keeps the remainder from
        // turning negative: with 3 stops, back from 0 gives (0 + 2) % 3 = 2.
        index = (index + (next ? 1 : count - 1)) % count;
    }
    chain[static_cast<std::size_t>(index)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace tarvona
