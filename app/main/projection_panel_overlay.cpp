#include "app/main/projection_panel_overlay.h"

#include <QEvent>
#include <QRegion>
#include <algorithm>

#include "app/main/panel_buttons.h"
#include "app/main/projection_section_window.h"
#include "app/main/projection_side_menu.h"

namespace tarvona {

namespace {

// A piece that is no longer shown goes once the event that led here is over:
// it may be the very button being pressed.
template <typename Piece>
void retire(QPointer<Piece>& piece) {
    if (!piece) return;
    piece->hide();
    piece->deleteLater();
    piece = nullptr;
}

}  // namespace

ProjectionPanelOverlay::ProjectionPanelOverlay(QWidget* parent)
    : QWidget(parent),
      _menu(new ProjectionSideMenu(
          [this](PanelSectionId section) {
              if (_input.onOpenSection) _input.onOpenSection(section);
          },
          [this] {
              if (_input.onClosePanel) _input.onClosePanel();
          },
          this)) {
    setObjectName("ProjectionPanelOverlay");
}

void ProjectionPanelOverlay::setInput(ProjectionPanelInput input) {
    _input = std::move(input);
    const std::optional<PanelSectionId> section = _input.section;
    const bool hidden = _input.sectionWindowHidden;

    if (!section || !hidden || (_marker && _marker->section() != *section)) retire(_marker);
    if (section && hidden && !_marker) {
        _marker = new CollapsedSectionMarker(*section, this);
        connect(_marker, &QAbstractButton::clicked, this, [this] {
            if (_input.onShowSection) _input.onShowSection();
        });
        _marker->show();
    }

    if (!section || (_window && _window->section() != *section)) retire(_window);
    if (section && !_window) {
        _window = new ProjectionSectionWindow(
            *section,
            [this] {
                if (_input.onHideSection) _input.onHideSection();
            },
            [this] {
                if (_input.onBackToMenu) _input.onBackToMenu();
            },
            this);
    }
    // A folded window keeps its cards and scroll position for when it comes back.
    if (_window) {
        if (!hidden) showCards();
        _window->setVisible(!hidden);
    }
    place();
}

void ProjectionPanelOverlay::showCards() {
    if (_window && _input.cards) _window->setCards(_input.cards(_window->section()));
}

void ProjectionPanelOverlay::place() {
    const int w = width();
    const int h = height();
    _menu->setGeometry(menuLeft, menuTop, _menu->width(), std::max(0, h - menuTop - menuBottom));
    if (_marker) {
        const QSize marker = _marker->sizeHint();
        _marker->setGeometry((w - marker.width()) / 2, markerTop, marker.width(), marker.height());
    }
    if (_window) {
        const QSize largest = ProjectionSectionWindow::largestSize(window()->size());
        const int windowHeight = _window->heightFor(largest.width(), largest.height());
        _window->setFixedSize(largest.width(), windowHeight);
        _window->move((w - largest.width()) / 2, std::max(0, (h - windowHeight) / 2));
    }
    // In a narrow window the section window lies over the menu: the menu would
    // show through its translucent box, so it steps aside until the window goes.
    const bool windowShown = _window && !_window->isHidden();
    _menu->setVisible(!_input.sectionWindowHidden && !(windowShown && _window->geometry().intersects(_menu->geometry())));
    QRegion shown;
    for (QWidget* piece : std::initializer_list<QWidget*>{_menu, _marker.data(), _window.data()}) {
        if (piece && !piece->isHidden()) shown += piece->geometry();
    }
    if (shown.isEmpty()) {
        clearMask();
    } else {
        setMask(shown);
    }
}

bool ProjectionPanelOverlay::event(QEvent* event) {
    // A card's size hint changed (Qt tells the window, the window tells us): placed anew.
    if (event->type() == QEvent::LayoutRequest) place();
    return QWidget::event(event);
}

void ProjectionPanelOverlay::changeEvent(QEvent* event) {
    // Some cards are made in the language in force (the coach's advice): asked for again.
    if (event->type() == QEvent::LanguageChange && !_input.sectionWindowHidden) {
        showCards();
        place();
    }
    QWidget::changeEvent(event);
}

void ProjectionPanelOverlay::resizeEvent(QResizeEvent*) { place(); }

}  // namespace tarvona
