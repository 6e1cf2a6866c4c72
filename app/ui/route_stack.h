#pragma once

#include <QWidget>
#include <vector>

namespace tarvona {

// The screens of the application, one above the other; only the top one is shown.
//
// Ownership: the stack owns a screen from push() until it leaves. pop() and
// replaceAll() delete it later; a screen deleted by anyone else leaves the
// stack at once, and the screen below it is shown.
class RouteStack : public QWidget {
    Q_OBJECT
public:
    explicit RouteStack(QWidget* parent = nullptr);
    ~RouteStack() override;

    // Takes ownership of screen and shows it above the others.
    void push(QWidget* screen);
    // Removes and deletes the top screen; the first screen is never popped.
    void pop();
    // Replaces the whole stack by screen.
    void replaceAll(QWidget* screen);
    QWidget* top() const;
    int depth() const { return static_cast<int>(_screens.size()); }

Q_SIGNALS:
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void release(QWidget* screen);
    void screenDestroyed(QObject* screen);
    void showTop();

    std::vector<QWidget*> _screens;
};

}  // namespace tarvona
