/*
 * Ties a widget's width to its window through an event filter object that is the widget's child
 * and so is deleted with it. Each event that matters leads to follow(), which first picks the
 * window to watch and then sets the width.
 */
#include "app/main/window_width.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace tarvona {

namespace {

// The name by which followWindowWidth finds the earlier rule of a card.
const QString followerName = QStringLiteral("windowWidthFollower");

// Lives as a child of the card and watches the card and its window.
class WindowWidthFollower : public QObject {
public:
    WindowWidthFollower(QWidget* card, int margin, int widest, int narrowest)
        : QObject(card), _card(card), _margin(margin), _widest(widest), _narrowest(narrowest) {
        setObjectName(followerName);
        card->installEventFilter(this);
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
        QWidget* window = _card->window() == _card ? nullptr : _card->window();
        if (window != _window) {
            // _window is a QPointer and turns null when the old window is deleted, so the filter
            // is removed only from a living one.
            if (_window) _window->removeEventFilter(this);
            _window = window;
            if (window) window->installEventFilter(this);
        }
        // With margin 40, widest 600 and narrowest 320, a window 500 wide gives 460, one 300 wide
        // gives 320 and one 900 wide gives 600. If the limits conflict, widest wins.
        if (window) _card->setFixedWidth(std::min(_widest, std::max({_narrowest, window->width() - _margin, 0})));
    }

    QWidget* _card;
    QPointer<QWidget> _window;
    int _margin;
    int _widest;
    int _narrowest;
};

}  // namespace

void followWindowWidth(QWidget* card, int margin, int widest, int narrowest) {
    // Without this, two followers would set different widths on the same card. On the first call
    // nothing is found and deleting nullptr does nothing.
    delete card->findChild<QObject*>(followerName, Qt::FindDirectChildrenOnly);
    new WindowWidthFollower(card, margin, widest, narrowest);
}

}  // namespace tarvona
