/*
 * Keeps a list of child widgets, each with a rule that turns the layer's size and the widget's
 * size hint into a rectangle. Adding, resizing and layout requests run the rules through place.
 * The entries' own events, seen by the event filter, and changes to the list lead to
 * updateInputArea, which rebuilds the mask and shows or hides the layer.
 */
#include "app/ui/panel_layer.h"

#include <QEvent>
#include <QRegion>
#include <algorithm>

namespace tarvona {

PanelPlacement besideRightEdge(int top, int right, int bottom, int width, int narrowest) {
    return [=](QSize layer, QSize) {
        // With right 20, width 400 and narrowest 280, a layer 400 wide gives min(400, 360) = 360,
        // leaving 20 free on both sides; one 300 wide gives 280, which starts at x = 0.
        const int shown = std::max(narrowest, std::min(width, layer.width() - 2 * right));
        return QRect(layer.width() - right - shown, top, shown, std::max(0, layer.height() - top - bottom));
    };
}


PanelLayer::PanelLayer(QWidget* parent) : QWidget(parent) {
    setObjectName("PanelLayer");
    hide();
}

PanelLayer::~PanelLayer() {
    // The entries are deleted with the layer's children; none may call back here.
    for (const Entry& entry : _entries) disconnect(entry.widget, nullptr, this, nullptr);
}

void PanelLayer::add(QWidget* entry, PanelPlacement placement) {
    if (const auto found = find(entry); found != _entries.end()) {
        found->placement = std::move(placement);
        place(*found);
        return;
    }
    entry->setParent(this);
    _entries.push_back(Entry{entry, std::move(placement)});
    connect(entry, &QObject::destroyed, this, &PanelLayer::entryDestroyed);
    entry->installEventFilter(this);
    place(_entries.back());
    entry->show();
    entry->raise();
    // While the layer is hidden, show() sends the entry no Show event, so the event filter alone
    // would not bring the layer up.
    updateInputArea();
    Q_EMIT changed();
}

void PanelLayer::remove(QWidget* entry) {
    const auto found = find(entry);
    if (found == _entries.end()) return;
    _entries.erase(found);
    // Cut before deleteLater, so the coming destruction does not reach entryDestroyed.
    disconnect(entry, nullptr, this, nullptr);
    entry->removeEventFilter(this);
    entry->hide();
    entry->deleteLater();
    updateInputArea();
    Q_EMIT changed();
}

bool PanelLayer::contains(const QWidget* entry) const {
    return std::any_of(_entries.begin(), _entries.end(), [entry](const Entry& e) { return e.widget == entry; });
}

bool PanelLayer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        if (find(watched) != _entries.end()) updateInputArea();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool PanelLayer::event(QEvent* event) {
    // An entry's size hint changed (Qt tells the entry's parent): the rules place the entries anew.
    if (event->type() == QEvent::LayoutRequest) {
        for (const Entry& entry : _entries) place(entry);
    }
    return QWidget::event(event);
}

void PanelLayer::resizeEvent(QResizeEvent*) {
    for (const Entry& entry : _entries) place(entry);
    updateInputArea();
}

void PanelLayer::place(const Entry& entry) {
    entry.widget->setGeometry(entry.placement(size(), entry.widget->sizeHint()));
}

void PanelLayer::entryDestroyed(QObject* entry) {
    // Compared by identity only: the entry is being destroyed.
    const auto found = find(entry);
    if (found == _entries.end()) return;
    // The entry must be off the list before updateInputArea, which calls into each listed widget.
    _entries.erase(found);
    updateInputArea();
    Q_EMIT changed();
}

void PanelLayer::updateInputArea() {
    QRegion shown;
    for (const Entry& entry : _entries) {
        // isHidden, not isVisible: entries of a hidden layer are never visible, so the layer could
        // not come back.
        if (!entry.widget->isHidden()) shown += entry.widget->geometry();
    }
    // An empty mask would be no mask at all: without a shown entry the layer hides.
    setVisible(!shown.isEmpty());
    if (!shown.isEmpty()) setMask(shown);
}

std::vector<PanelLayer::Entry>::iterator PanelLayer::find(const QObject* entry) {
    return std::find_if(_entries.begin(), _entries.end(), [entry](const Entry& e) { return e.widget == entry; });
}

}  // namespace tarvona
