/*
 * Keeps full-size screens in a stack where only the last is visible; push, pop and replaceAll go
 * through showTop, which sets visibility and focus and emits changed.
 */
#include "app/main/route_stack.h"

namespace tarvona {

RouteStack::RouteStack(QWidget* parent) : QWidget(parent) {}

void RouteStack::push(QWidget* screen) {
    screen->setParent(this);
    _screens.push_back(screen);
    showTop();
}

void RouteStack::pop() {
    // The last screen stays, so pop never empties the stack.
    if (_screens.size() <= 1) return;
    QWidget* leaving = _screens.back();
    _screens.pop_back();
    leaving->hide();
    // Deleted later, so a handler of this screen that called pop can still finish.
    leaving->deleteLater();
    showTop();
}

void RouteStack::replaceAll(QWidget* screen) {
    for (QWidget* old : _screens) {
        old->hide();
        old->deleteLater();
    }
    _screens.clear();
    push(screen);
}

QWidget* RouteStack::top() const { return _screens.empty() ? nullptr : _screens.back(); }

void RouteStack::resizeEvent(QResizeEvent*) {
    for (QWidget* screen : _screens) screen->setGeometry(rect());
}

void RouteStack::showTop() {
    for (std::size_t i = 0; i < _screens.size(); ++i) {
        QWidget* screen = _screens[i];
        screen->setGeometry(rect());
        screen->setVisible(i + 1 == _screens.size());
    }
    if (QWidget* shown = top()) shown->setFocus();
    Q_EMIT changed();
}

}  // namespace tarvona
