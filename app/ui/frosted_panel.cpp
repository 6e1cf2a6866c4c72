/*
 * Frames one replaceable child in a painted box of fixed width; the painting is a free function,
 * so other widgets can share the look.
 */
#include "app/ui/frosted_panel.h"

#include <QVBoxLayout>

#include "app/ui/app_theme.h"

namespace tarvona {

void paintFrostedBox(QWidget& widget) {
    app_theme::paintCard(&widget, QColor::fromRgba(FrostedPanel::fill), 8, QColor::fromRgba(FrostedPanel::border));
}

FrostedPanel::FrostedPanel(int width, QWidget* child, QWidget* parent) : QFrame(parent) {
    setFixedWidth(width);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(padding, padding, padding, padding);
    setChild(child);
}

// Deletes the previous child at once, so callers must drop pointers to it; null leaves the panel
// empty.
void FrostedPanel::setChild(QWidget* child) {
    if (_child) {
        layout()->removeWidget(_child);
        delete _child;
    }
    _child = child;
    if (_child) layout()->addWidget(_child);
}

void FrostedPanel::paintEvent(QPaintEvent*) { paintFrostedBox(*this); }

}  // namespace tarvona
