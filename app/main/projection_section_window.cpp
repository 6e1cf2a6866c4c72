/*
 * Shows one section's cards in a scrolling flow under a fixed header, and reuses card widgets
 * between updates. The owner passes new descriptions to setCards, which matches them with the ones
 * kept from the last call and makes, updates or deletes widgets to suit. The owner then asks
 * heightFor how tall the window should be within largestSize. The descriptions and the shown
 * widgets are parallel lists: the same index in both means the same card.
 */
#include "app/main/projection_section_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_version/app_version.h"
#include "app/main/panel_section_names.h"
#include "app/ui/app_theme.h"
#include "app/ui/chrome_button.h"
#include "app/ui/elided_label.h"
#include "app/ui/flow_layout.h"
#include "app/ui/plain_scroll_area.h"

namespace tarvona {

namespace {

// Taken off the program window's width and height in total, so a centred window has 48 px on each
// side.
constexpr int windowMargin = 96;
constexpr int narrowest = 320;
constexpr int widest = 1240;
constexpr int lowest = 420;
constexpr int highest = 720;
constexpr int titlePixels = 25;
constexpr int buttonGap = 10;
constexpr int versionGap = 6;
constexpr int cardsGap = 20;
constexpr int cardSpacing = 14;

}  // namespace

// The pieces start without a parent and gain one when they enter the layouts or the scroll area.
// The flow layout is built on _cardArea, so that member must stay declared before _flow.
ProjectionSectionWindow::ProjectionSectionWindow(PanelSectionId section, std::function<void()> onHideSection,
                                                 std::function<void()> onBackToMenu, QWidget* parent)
    : FrostedPanel(narrowest, nullptr, parent),
      _section(section),
      _title(new ElidedLabel()),
      _hide(new HudButton(QStringLiteral("UKRYJ"), PaintedIcon::eyeOff)),
      _exit(new HudButton(QStringLiteral("WYJDŹ"), PaintedIcon::back)),
      _version(app_theme::plainTextLine(12, nullptr)),
      _cardArea(new QWidget()),
      _flow(new FlowLayout(_cardArea, cardSpacing, cardSpacing)) {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout();
    header->setSpacing(0);
    _title->setFont(app_theme::pixelFont(_title->font(), titlePixels, QFont::Black));
    _title->setTextColor(Qt::white);
    header->addWidget(_title, 1);
    header->addWidget(_hide);
    header->addSpacing(buttonGap);
    header->addWidget(_exit);
    column->addLayout(header);
    column->addSpacing(versionGap);
    app_theme::setTextColour(_version, app_theme::onSurfaceMuted);
    column->addWidget(_version);
    column->addSpacing(cardsGap);
    _flow->setContentsMargins(0, 0, 0, 0);
    // Set here and not in the initializer list; heightFor relies on it.
    _scroll = plainScrollArea(_cardArea, Qt::Vertical);
    column->addWidget(_scroll, 1);
    setChild(content);
    connect(_hide, &QAbstractButton::clicked, this, [onHideSection] {
        if (onHideSection) onHideSection();
    });
    connect(_exit, &QAbstractButton::clicked, this, [onBackToMenu] {
        if (onBackToMenu) onBackToMenu();
    });
    showTexts();
}

// A program window of 1000 x 700 gives 904 x 604. The lower bounds win in a small one: 300 x 400
// gives 320 x 420, larger than the program window itself.
QSize ProjectionSectionWindow::largestSize(QSize window) {
    return {std::clamp(window.width() - windowMargin, narrowest, widest),
            std::clamp(window.height() - windowMargin, lowest, highest)};
}

void ProjectionSectionWindow::setCards(std::vector<PanelSectionCard> cards) {
    std::vector<QWidget*> shown(cards.size(), nullptr);
    // Marks earlier cards already matched, so that two cards of one kind pair up in order and do
    // not both claim the same widget.
    std::vector<bool> taken(_descriptions.size(), false);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (std::size_t earlier = 0; earlier < _descriptions.size(); ++earlier) {
            if (taken[earlier] || _descriptions[earlier].kind != cards[i].kind) continue;
            taken[earlier] = true;
            QWidget* card = _shownCards[earlier];
            const bool same = cards[i].sameValues(_descriptions[earlier].values.get());
            // Equal values keep the widget untouched. Otherwise the description may update it in
            // place; without an update function, or when that returns false, the widget is deleted
            // and the loop further down makes a new one.
            if (same || (cards[i].update && cards[i].update(card))) {
                shown[i] = card;
            } else {
                delete card;
            }
            break;
        }
    }
    for (std::size_t earlier = 0; earlier < _descriptions.size(); ++earlier) {
        // Earlier cards that no new description matched. With A, B, A shown and A, A wanted, B
        // goes here.
        if (!taken[earlier]) delete _shownCards[earlier];
    }
    while (QLayoutItem* item = _flow->takeAt(0)) delete item;
    // The flow was emptied just before, which deletes layout items but not widgets, so adding kept
    // and new cards in turn gives the wanted order.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Made under the window, so that a new card speaks its language from the start.
        if (!shown[i]) shown[i] = cards[i].make(_cardArea);
        _flow->addWidget(shown[i]);
        shown[i]->show();
    }
    // A kept card may have been updated, a description may carry new values: keep the latest.
    _descriptions = std::move(cards);
    // Both lists are replaced together, and only after the loop above has finished with the make
    // functions.
    _shownCards = std::move(shown);
    // Tells the parent that the size wish changed; ProjectionPanelOverlay answers the layout
    // request by placing the window again.
    updateGeometry();
}

int ProjectionSectionWindow::heightFor(int width, int limit) const {
    const int inner = width - 2 * padding;
    const QWidget* content = child();
    // What the content needs without the scroll area's own wish: the header, the version line and
    // the gaps. The cards' true height at this width is added in its place.
    const int above = content->layout()->sizeHint().height() - _scroll->sizeHint().height();
    const int cards = _flow->heightForWidth(inner - 8);  // room for the thin scroll bar
    return std::min(limit, 2 * padding + above + cards);
}

void ProjectionSectionWindow::showTexts() {
    // The qualified name is needed because the member _title hides the function of that name.
    _title->setText(tarvona::_title(_section, this));
    _version->setText(displayedAppVersion(this));
}

bool ProjectionSectionWindow::event(QEvent* event) {
    // The texts are looked up through this widget, so a new parent can bring another language.
    if (event->type() == QEvent::ParentChange) showTexts();
    return FrostedPanel::event(event);
}

void ProjectionSectionWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    FrostedPanel::changeEvent(event);
}

}  // namespace tarvona
