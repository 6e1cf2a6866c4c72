/*
 * Keeps the open dialogs as a stack in _entries, the newest last, each inside a
 * DialogSurroundLayer of its own. openEntry() pushes an entry; remove(), dialogDestroyed() and the
 * destructor take one off through takeEntry() and then run its delivery. An entry is off the stack
 * before its delivery runs, so a second notice about the same dialog finds nothing and the result
 * arrives once. While the stack is not empty, an event filter on the application swallows input
 * meant for shielded widgets and for dialogs below the top.
 */
#include "app/ui/dialog_overlay.h"

#include <QApplication>
#include <QEvent>

#include "app/ui/tarvona_system_app.h"

namespace tarvona {

namespace {

constexpr std::size_t notFound = static_cast<std::size_t>(-1);

// Shortcuts are listed next to the plain keys because a key combination could otherwise still
// trigger an action of a screen under the dialog. Events not listed, such as painting, resizing
// and timers, pass through.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool contains(const QWidget* outer, const QWidget* inner) { return outer == inner || outer->isAncestorOf(inner); }

// The widget an event is meant for: shortcuts and actions belong to the
// widget they were made for.
const QWidget* widgetOf(const QObject* receiver) {
    while (receiver && !receiver->isWidgetType()) receiver = receiver->parent();
    // Null when no widget is found up the parent chain; isShielded() then lets the event through.
    return static_cast<const QWidget*>(receiver);
}

}  // namespace

DialogOverlay::DialogOverlay(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    hide();
}

DialogOverlay::~DialogOverlay() {
    // Set before the loop because a delivery may open another dialog: openEntry() then dismisses
    // it instead of pushing it onto the stack being emptied.
    _destroying = true;
    while (!_entries.empty()) {
        Entry entry = takeEntry(_entries.size() - 1);
        disconnect(entry.dialog, &QObject::destroyed, this, &DialogOverlay::dialogDestroyed);
        // The result is delivered while the dialog still exists; deleting the surround then
        // deletes the dialog as its child.
        if (entry.deliver) entry.deliver(nullptr);
        delete entry.surround;
    }
}

void DialogOverlay::shieldWhileOpen(QWidget* widget) { _shielded.emplace_back(widget); }

void DialogOverlay::open(QWidget* dialog, std::function<void()> onClosed, Options options) {
    openEntry(dialog, options, [onClosed = std::move(onClosed)](std::any*) {
        if (onClosed) onClosed();
    });
}

void DialogOverlay::openEntry(QWidget* dialog, Options options, Delivery deliver) {
    // A dialog already on the stack is not opened twice: the second caller gets a dismissed result
    // at once, and the first entry stays as it is.
    const bool alreadyOpen = indexOf(dialog) != notFound;
    if (_destroying || alreadyOpen) {
        // A dialog opened while the layer goes away is dismissed at once.
        if (!alreadyOpen) delete dialog;
        if (deliver) deliver(nullptr);
        return;
    }
    // Read before the new dialog takes the focus, so that restoreFocus() can give it back later.
    QPointer<QWidget> focusBefore(QApplication::focusWidget());
    // The surround takes the dialog as its child, and Qt hides a widget that changes its parent.
    // The entry is pushed only afterwards, so eventFilter() does not mistake that Hide for the
    // dialog closing itself.
    auto* surround = new DialogSurroundLayer(dialog, options, [this, dialog] { close(dialog); }, this);
    if (_entries.empty()) qApp->installEventFilter(this);
    _entries.push_back(Entry{dialog, surround, std::move(deliver), focusBefore});
    connect(dialog, &QObject::destroyed, this, &DialogOverlay::dialogDestroyed);
    updateVisibility();
    // The surround gets its size first, because layoutDialog() centres the dialog in the
    // surround's rectangle.
    surround->setGeometry(rect());
    surround->show();
    surround->layoutDialog();
    dialog->setFocus(Qt::OtherFocusReason);
}

// The common end of finish(), close() and a dialog that hid itself. A dialog not on the stack is
// ignored, so closing one twice does nothing the second time.
void DialogOverlay::remove(QWidget* dialog, std::any* value) {
    const std::size_t index = indexOf(dialog);
    if (index == notFound) return;
    const bool wasTop = index + 1 == _entries.size();
    Entry entry = takeEntry(index);
    disconnect(dialog, &QObject::destroyed, this, &DialogOverlay::dialogDestroyed);
    entry.surround->hide();
    // Deleted on a later turn, because this call may come from an event handler of the surround or
    // of the dialog inside it.
    entry.surround->deleteLater();
    updateVisibility();
    if (wasTop) restoreFocus(entry);
    // Delivered last: the callback may open the next dialog, which must find the stack updated and
    // the focus already restored.
    if (entry.deliver) entry.deliver(value);
}

// Only the address of the dialog is compared here, since its QWidget part is already gone when
// destroyed() is emitted.
void DialogOverlay::dialogDestroyed(QObject* dialog) {
    const std::size_t index = indexOf(dialog);
    if (index == notFound) return;
    const bool wasTop = index + 1 == _entries.size();
    Entry entry = takeEntry(index);
    // Clears the surround's pointer at once, as a resize or a Tab before the queued call would
    // otherwise reach a dead dialog.
    entry.surround->forgetDialog();
    // The dialog is still being destroyed inside its surround: the surround is
    // hidden and deleted on a later turn, once the dialog has left it.
    QPointer<DialogSurroundLayer> surround(entry.surround);
    QPointer<QWidget> focusBefore = entry.focusBefore;
    // Visibility, focus and changed() wait for that later turn too, so here the result is
    // delivered before changed() is emitted, the reverse of remove().
    QMetaObject::invokeMethod(
        this,
        [this, surround, focusBefore, wasTop] {
            if (surround) {
                surround->hide();
                surround->deleteLater();
            }
            updateVisibility();
            if (wasTop) restoreFocus(Entry{nullptr, nullptr, {}, focusBefore});
        },
        Qt::QueuedConnection);
    if (entry.deliver) entry.deliver(nullptr);
}

// Takes an entry off the stack and repairs the focus chain. With A, B and C open, C remembers a
// widget in B; when B leaves, C takes over what B remembered, a widget in A, so closing C does not
// aim at a control that is gone.
DialogOverlay::Entry DialogOverlay::takeEntry(std::size_t index) {
    Entry entry = std::move(_entries[index]);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(index));
    // The dialog above the one leaving hands focus back to where it was
    // before the one leaving opened.
    if (index < _entries.size()) {
        QPointer<QWidget>& above = _entries[index].focusBefore;
        if (!above || entry.surround->isAncestorOf(above)) above = entry.focusBefore;
    }
    if (_entries.empty()) qApp->removeEventFilter(this);
    return entry;
}

// A remembered widget that is hidden or disabled is dropped. While dialogs remain, the focus has
// to land inside the newest one, so a target outside it is replaced by that dialog; with no dialog
// and no usable target the focus is left alone.
void DialogOverlay::restoreFocus(const Entry& closed) {
    QWidget* target = closed.focusBefore;
    if (target && (!target->isVisible() || !target->isEnabled())) target = nullptr;
    if (!_entries.empty() && (!target || !_entries.back().surround->isAncestorOf(target))) {
        target = _entries.back().dialog;
    }
    if (target) target->setFocus(Qt::OtherFocusReason);
}

void DialogOverlay::closeTop() {
    if (QWidget* dialog = top()) close(dialog);
}

void DialogOverlay::setDismiss(QWidget* dialog, Dismiss dismiss) {
    const std::size_t index = indexOf(dialog);
    if (index != notFound) _entries[index].surround->setDismiss(dismiss);
}

QWidget* DialogOverlay::top() const { return _entries.empty() ? nullptr : _entries.back().dialog; }

std::size_t DialogOverlay::indexOf(const QObject* dialog) const {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].dialog == dialog) return i;
    }
    return notFound;
}

// Needs at least one open dialog because it reads _entries.back(); eventFilter() checks that
// first.
bool DialogOverlay::isShielded(const QObject* receiver) const {
    const QWidget* widget = widgetOf(receiver);
    if (!widget) return false;
    for (const auto& shielded : _shielded) {
        if (shielded && contains(shielded, widget)) return true;
    }
    // Dialogs below the newest one take no input either.
    return isAncestorOf(widget) && !contains(_entries.back().surround, widget);
}

bool DialogOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Installed on the application while any dialog is open.
    const std::size_t index = watched->isWidgetType() ? indexOf(watched) : notFound;
    if (index != notFound) {
        auto* dialog = static_cast<QWidget*>(watched);
        // Hide also arrives when an ancestor is hidden, for example with the whole window;
        // isHidden() is true only when the dialog itself was hidden, so only that counts as
        // closing.
        if (event->type() == QEvent::Hide && dialog->isHidden()) {
            // The dialog closed itself (close() or hide()).
            remove(dialog, nullptr);
            return false;
        }
        // The dialog's own content changed its size needs, so its surround measures and centres it
        // again.
        if (event->type() == QEvent::LayoutRequest) _entries[index].surround->layoutDialog();
    }
    // Returning true stops the event before its receiver sees it.
    return !_entries.empty() && isInput(event->type()) && isShielded(watched);
}

void DialogOverlay::resizeEvent(QResizeEvent*) {
    for (const auto& entry : _entries) entry.surround->setGeometry(rect());
}

// Called after each change of the stack. The layer is fitted to its parent and raised, so that it
// also covers siblings added since the last dialog.
void DialogOverlay::updateVisibility() {
    setVisible(!_entries.empty());
    if (!_entries.empty()) {
        if (parentWidget()) setGeometry(parentWidget()->rect());
        raise();
    }
    Q_EMIT changed();
}

DialogOverlay* dialogOverlayOf(const QWidget* widget) {
    TarvonaSystemApp* app = TarvonaSystemApp::of(widget);
    return app ? app->dialogs() : nullptr;
}

}  // namespace tarvona
