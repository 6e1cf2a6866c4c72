#pragma once

#include <QPointer>
#include <QWidget>

namespace tarvona {

// A key under which a view registers one of its widgets, so that code that does
// not own the view can find where that widget is laid out. A later registration
// replaces the earlier one; a destroyed widget leaves the key empty.
class WidgetKey {
public:
    void attach(QWidget* widget) { _widget = widget; }
    // The registered widget, or nullptr.
    QWidget* widget() const { return _widget; }

private:
    QPointer<QWidget> _widget;
};

}  // namespace tarvona
