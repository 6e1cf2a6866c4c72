#pragma once

#include <QPointer>
#include <QWidget>
#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "app/ui/dialog_surround.h"

namespace tarvona {

// Modal dialogs inside the window. Each open dialog lies on its own surround
// layer (dimmed or transparent) above the screens; dialogs stack and the
// newest one takes all keyboard and pointer input.
//
// Ownership: the layer owns a dialog from open() until it leaves. It leaves
// exactly once, in one of three ways: the layer closes it (close, finish, a
// dismissal by click or Escape) and deletes it later; the dialog deletes or
// hides itself, and the layer drops it at once; or the layer is destroyed and
// deletes it. Each way delivers the dialog's result exactly once, as dismissed
// unless finish() gave a value. A result whose opener has been destroyed is
// dropped on purpose.
class DialogOverlay : public QWidget {
    Q_OBJECT
public:
    using Dismiss = DialogDismiss;
    using Surround = DialogSurround;
    using Options = DialogOptions;

    explicit DialogOverlay(QWidget* parent = nullptr);
    ~DialogOverlay() override;

    // widget (and everything in it) takes no keyboard or pointer input while
    // a dialog is open: the screens and bars the dialogs lie above.
    void shieldWhileOpen(QWidget* widget);

    // onClosed runs once when the dialog leaves, whatever closed it.
    void open(QWidget* dialog, std::function<void()> onClosed = {}, Options options = {});

    // onResult gets the value the dialog was finished with, or nothing when it
    // was dismissed. It is not run once opener (when given) is destroyed.
    template <typename T>
    void open(QWidget* dialog, QObject* opener, std::function<void(std::optional<T>)> onResult,
              Options options = {}) {
        const QPointer<QObject> guard(opener);
        const bool guarded = opener != nullptr;
        openEntry(dialog, options, [guard, guarded, onResult = std::move(onResult)](std::any* value) {
            if ((guarded && !guard) || !onResult) return;
            T* typed = value ? std::any_cast<T>(value) : nullptr;
            onResult(typed ? std::optional<T>(std::move(*typed)) : std::nullopt);
        });
    }

    // Closes dialog with a value (a result of another type counts as dismissed).
    template <typename T>
    void finish(QWidget* dialog, T value) {
        std::any result(std::move(value));
        remove(dialog, &result);
    }
    // Closes dialog as dismissed.
    void close(QWidget* dialog) { remove(dialog, nullptr); }
    void closeTop();
    // Changes how an open dialog may be dismissed (for example while it saves).
    void setDismiss(QWidget* dialog, Dismiss dismiss);

    int count() const { return static_cast<int>(_entries.size()); }
    QWidget* top() const;

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using Delivery = std::function<void(std::any* value)>;
    struct Entry {
        QWidget* dialog;  // identity only: the dialog may be mid-destruction
        DialogSurroundLayer* surround;
        Delivery deliver;
        QPointer<QWidget> focusBefore;
    };

    void openEntry(QWidget* dialog, Options options, Delivery deliver);
    void remove(QWidget* dialog, std::any* value);
    void dialogDestroyed(QObject* dialog);
    Entry takeEntry(std::size_t index);
    void restoreFocus(const Entry& closed);
    void updateVisibility();
    std::size_t indexOf(const QObject* dialog) const;
    bool isShielded(const QObject* receiver) const;

    std::vector<Entry> _entries;
    std::vector<QPointer<QWidget>> _shielded;
    bool _destroying = false;
};

// The overlay of the application root that contains widget.
DialogOverlay* dialogOverlayOf(const QWidget* widget);

}  // namespace tarvona
