#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace tarvona {

// Modal dialogs inside the window: a dimmed layer over the screens with the
// dialog centred on it. Dialogs stack; the newest one takes the input.
class DialogOverlay : public QWidget {
    Q_OBJECT
public:
    enum class Dismiss { byBackgroundOrEscape, onlyByDialog };

    explicit DialogOverlay(QWidget* parent = nullptr);

    // Takes ownership of dialog; onClosed runs once when it is closed.
    void open(QWidget* dialog, std::function<void()> onClosed = {}, Dismiss dismiss = Dismiss::byBackgroundOrEscape);
    // Closes and deletes dialog if it is open here.
    void close(QWidget* dialog);
    void closeTop();
    int count() const { return static_cast<int>(_dialogs.size()); }
    QWidget* top() const;

Q_SIGNALS:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> dialog;
        std::function<void()> onClosed;
        Dismiss dismiss;
    };
    void layoutDialogs();
    void updateVisibility();

    std::vector<Entry> _dialogs;
};

// The overlay of the application root that contains widget.
DialogOverlay* dialogOverlayOf(const QWidget* widget);

}  // namespace tarvona
