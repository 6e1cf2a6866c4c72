/*
 * Keeps a stack of dialogs as children of one dimming layer. Opening pushes an entry, and closing
 * or the dialog's own destruction removes it; both ways then refresh visibility and run the
 * entry's callback. Only the last entry is enabled, and its dismiss mode decides whether a
 * background press or Escape closes it.
 */
#include "app/main/dialog_overlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/main/tarvona_system_app.h"

namespace tarvona {

DialogOverlay::DialogOverlay(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

void DialogOverlay::open(QWidget* dialog, std::function<void()> onClosed, Dismiss dismiss) {
    dialog->setParent(this);
    _dialogs.push_back(Entry{dialog, std::move(onClosed), dismiss});
    QObject::connect(dialog, &QObject::destroyed, this, [this] {
        // A dialog that deleted itself is gone from the stack too.
        std::vector<Entry> remaining;
        // Callbacks are collected and run after the stack is rebuilt, because a callback may
        // itself open or close dialogs and must not change the vector during the loop.
        std::vector<std::function<void()>> closed;
        for (auto& entry : _dialogs) {
            if (entry.dialog) {
                remaining.push_back(std::move(entry));
            } else if (entry.onClosed) {
                closed.push_back(std::move(entry.onClosed));
            }
        }
        _dialogs = std::move(remaining);
        updateVisibility();
        for (auto& callback : closed) callback();
    });
    // Needed even for a dialog that was already visible, since setParent hides a widget.
    dialog->show();
    updateVisibility();
    layoutDialogs();
    dialog->setFocus();
}

void DialogOverlay::close(QWidget* dialog) {
    for (auto it = _dialogs.begin(); it != _dialogs.end(); ++it) {
        if (it->dialog != dialog) continue;
        // The entry is moved out before the erase, so its callback outlives its place in the
        // stack.
        Entry entry = std::move(*it);
        _dialogs.erase(it);
        if (entry.dialog) {
            // Drops the destroyed connection, so the later deletion does not run the handler set
            // up in open.
            entry.dialog->disconnect(this);
            entry.dialog->hide();
            entry.dialog->deleteLater();
        }
        updateVisibility();
        if (entry.onClosed) entry.onClosed();
        // Returns at once, because the callback may have changed the vector and invalidated the
        // iterator.
        return;
    }
}

void DialogOverlay::closeTop() {
    if (QWidget* dialog = top()) close(dialog);
}

QWidget* DialogOverlay::top() const { return _dialogs.empty() ? nullptr : _dialogs.back().dialog.data(); }

void DialogOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 150));
}

void DialogOverlay::resizeEvent(QResizeEvent*) { layoutDialogs(); }

void DialogOverlay::mousePressEvent(QMouseEvent* event) {
    // Accepted even when nothing is dismissed, so the press does not travel on to the parent
    // widget.
    event->accept();
    if (!_dialogs.empty() && _dialogs.back().dismiss == Dismiss::byBackgroundOrEscape) closeTop();
}

void DialogOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !_dialogs.empty() &&
        _dialogs.back().dismiss == Dismiss::byBackgroundOrEscape) {
        closeTop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DialogOverlay::layoutDialogs() {
    for (const auto& entry : _dialogs) {
        QWidget* dialog = entry.dialog;
        if (!dialog) continue;
        QSize size = dialog->sizeHint().expandedTo(dialog->minimumSize());
        // Leaves at least 16 px on each side: in an 800 × 600 overlay a 1000 × 400 dialog becomes
        // 768 × 400 and sits at (16, 100). The final bound stops a tiny overlay from giving
        // negative sizes.
        size = size.boundedTo(this->size() - QSize(32, 32)).expandedTo(QSize(0, 0));
        dialog->resize(size);
        dialog->move((width() - size.width()) / 2, (height() - size.height()) / 2);
    }
}

void DialogOverlay::updateVisibility() {
    setVisible(!_dialogs.empty());
    if (!_dialogs.empty()) {
        raise();
        if (parentWidget()) setGeometry(parentWidget()->rect());
    }
    for (std::size_t i = 0; i < _dialogs.size(); ++i) {
        // Recomputed for the whole stack, so closing the top dialog enables the one beneath it
        // again.
        if (_dialogs[i].dialog) _dialogs[i].dialog->setEnabled(i + 1 == _dialogs.size());
    }
    Q_EMIT changed();
}

DialogOverlay* dialogOverlayOf(const QWidget* widget) {
    TarvonaSystemApp* app = TarvonaSystemApp::of(widget);
    return app ? app->dialogs() : nullptr;
}

}  // namespace tarvona
