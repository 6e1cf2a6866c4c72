/*
 * Reports the size of a widget's window to a callback and builds the width rule for cards on that.
 * An event filter, owned by the widget as a child, watches both the widget and its current window,
 * and moves its watch when the widget lands in another one. Each rule has its own object name, so
 * a new follower replaces the earlier one of its sort and leaves the other sort running.
 */
#include "app/ui/window_width.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace tarvona {

namespace {

const QString widthFollowerName = QStringLiteral("windowWidthFollower");
const QString sizeFollowerName = QStringLiteral("windowSizeFollower");

// Lives as a child of the card and watches the card and its window.
class WindowSizeFollower : public QObject {
public:
    WindowSizeFollower(QWidget* card, const QString& name, std::function<void(QSize)> onSize)
        : QObject(card), _card(card), _onSize(std::move(onSize)) {
        setObjectName(name);
        card->installEventFilter(this);
        // Reports at once, so a widget already inside a window is sized before the constructor
        // returns.
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if ((watched == _card && (type == QEvent::ParentChange || type == QEvent::Show)) ||
            (watched == _window && type == QEvent::Resize)) {
            follow();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void follow() {
        // A widget that is its own window counts as having none, so setting its width cannot feed
        // back into the rule.
        QWidget* window = _card->window() == _card ? nullptr : _card->window();
        if (window != _window) {
            if (_window) _window->removeEventFilter(this);
            _window = window;
            if (window) window->installEventFilter(this);
        }
        if (window) _onSize(window->size());
    }

    QWidget* _card;
    std::function<void(QSize)> _onSize;
    QPointer<QWidget> _window;
};

void replaceFollower(QWidget* card, const QString& name, std::function<void(QSize)> onSize) {
    delete card->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    new WindowSizeFollower(card, name, std::move(onSize));
}

}  // namespace

void followWindowWidth(QWidget* card, int margin, int widest, int narrowest) {
    replaceFollower(card, widthFollowerName, [card, margin, widest, narrowest](QSize window) {
        // With margin 40, widest 600 and narrowest 300, windows 500, 320 and 900 wide give 460,
        // 300 and 600.
        card->setFixedWidth(std::min(widest, std::max({narrowest, window.width() - margin, 0})));
    });
}

void followWindowSize(QWidget* widget, std::function<void(QSize window)> onSize) {
    replaceFollower(widget, sizeFollowerName, std::move(onSize));
}

}  // namespace tarvona
