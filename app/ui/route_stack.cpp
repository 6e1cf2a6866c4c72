#include "app/ui/route_stack.h"

#include <algorithm>

namespace tarvona {

RouteStack::RouteStack(QWidget* parent) : QWidget(parent) {}

RouteStack::~RouteStack() {
    // The screens go from the newest down, popped ones still waiting for their
    // deletion included: a screen may use what a screen under it owns (a game
    // opened from the home plays through the home's timer audio), so none
    // outlives what lies under it. None may call back here.
    for (QWidget* screen : _screens) disconnect(screen, nullptr, this, nullptr);
    _screens.clear();
    const QObjectList children = this->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) delete *child;
}

void RouteStack::push(QWidget* screen) {
    screen->setParent(this);
    _screens.push_back(screen);
    connect(screen, &QObject::destroyed, this, &RouteStack::screenDestroyed);
    showTop();
}

void RouteStack::pop() {
    if (_screens.size() <= 1) return;
    QWidget* leaving = _screens.back();
    _screens.pop_back();
    release(leaving);
    showTop();
}

void RouteStack::replaceAll(QWidget* screen) {
    for (QWidget* old : _screens) release(old);
    _screens.clear();
    push(screen);
}

QWidget* RouteStack::top() const { return _screens.empty() ? nullptr : _screens.back(); }

void RouteStack::release(QWidget* screen) {
    disconnect(screen, nullptr, this, nullptr);
    screen->hide();
    screen->deleteLater();
}

void RouteStack::screenDestroyed(QObject* screen) {
    // Compared by identity only: the screen is being destroyed.
    const auto found = std::find(_screens.begin(), _screens.end(), screen);
    if (found == _screens.end()) return;
    const bool wasTop = found + 1 == _screens.end();
    _screens.erase(found);
    if (wasTop) {
        showTop();
    } else {
        Q_EMIT changed();
    }
}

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
