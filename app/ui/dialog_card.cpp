/*
 * Builds a rounded card with a title row, a scrolling column and a row of actions, and tells the
 * surrounding layout how tall it wants to be. Its height is computed from the column itself, and
 * an event filter on the content reports later changes so that the card is sized again. Buttons
 * carry their Polish label as a property, from which showButtonLabels refreshes their texts on a
 * change of parent, on showing and on a change of language.
 */
#include "app/ui/dialog_card.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_label.h"
#include "app/ui/button_looks.h"
#include "app/ui/dialog_header.h"

namespace tarvona {

namespace {

constexpr int cardPadding = 22;
constexpr int sectionGap = 14;
constexpr double cornerRadius = 16;
constexpr int scrollGutter = 14;
constexpr int buttonPixels = 14;
constexpr int buttonHeight = 36;
constexpr int fieldPixels = 15;
// The property in which makeButton keeps a button's Polish label.
constexpr const char* labelProperty = "polish";
// markRefused sets this property, and the style sheet's [refused="true"] selector must use the
// same name.
constexpr const char* refusedProperty = "refused";

// Gives #AARRGGBB, a form that Qt style sheets read with its alpha.
QString colour(QRgb value) { return QColor::fromRgba(value).name(QColor::HexArgb); }

// The numbers follow the order of the arguments, not of the text, so a new colour goes at the end.
// The refused rule stands after the focus rule with equal weight, so a refused line edit keeps its
// error border while focused.
QString fieldStyle() {
    return QStringLiteral(
               "QLineEdit, QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: 8px;"
               " padding: 7px 10px; }"
               "QLineEdit:focus, QComboBox:focus { border: 1px solid %4; }"
               "QLineEdit[refused=\"true\"] { border: 1px solid %7; }"
               "QComboBox QAbstractItemView { background: %5; color: %2; selection-background-color: %4;"
               " selection-color: %6; border: 1px solid %3; }")
        .arg(colour(app_theme::background), colour(app_theme::onSurface), colour(app_theme::onSurfaceMuted),
             colour(app_theme::seed), colour(app_theme::surfaceHigh), colour(app_theme::onPrimary),
             colour(app_theme::error));
}

}  // namespace

DialogCard::DialogCard(const QString& polishTitle, int cardWidth, QWidget* parent)
    : QFrame(parent),
      _cardWidth(cardWidth),
      _title(new TrText(polishTitle, this)),
      _header(new QHBoxLayout()),
      _scroll(new QScrollArea(this)),
      _content(new QWidget()),
      _column(new QVBoxLayout(_content)),
      _actions(new QHBoxLayout()) {
    _title->setFont(dialogTitleFont());
    _title->setTextColor(QColor::fromRgba(app_theme::onSurface));

    _header->setContentsMargins(0, 0, 0, 0);
    _header->setSpacing(10);
    _header->addWidget(_title, 1, Qt::AlignVCenter);

    // A gutter at the right keeps the scroll bar off the content.
    _column->setContentsMargins(0, 0, scrollGutter, 0);
    _column->setSpacing(sectionGap);
    // The scroll area takes ownership of the content, which was created without a parent. Its
    // layout is already in place, as QScrollArea needs for a widget to show properly.
    _scroll->setWidget(_content);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->verticalScrollBar()->setStyleSheet(app_theme::thinScrollBarStyle(app_theme::onSurfaceMuted));
    _scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which switches the automatic background on; otherwise the content
    // would cover the card's painted surface.
    _content->setAutoFillBackground(false);
    _content->installEventFilter(this);

    _actions->setContentsMargins(0, 0, 0, 0);
    _actions->setSpacing(10);

    auto* card = new QVBoxLayout(this);
    card->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    card->setSpacing(18);
    card->addLayout(_header);
    // Only the scroll area stretches, so when space is short the content scrolls while title and
    // actions stay in view.
    card->addWidget(_scroll, 1);
    card->addLayout(_actions);
}

QPushButton* DialogCard::button(const QString& polishLabel, ButtonLook look, QWidget* parent) {
    QPushButton* button = makeButton(polishLabel, look, parent);
    button->setFont(app_theme::pixelFont(buttonPixels, QFont::DemiBold));
    // The looks round their ends with a radius of half this height.
    button->setMinimumHeight(buttonHeight);
    return button;
}

// The property is stored along with the text; setting the text alone would bring the old label
// back at the next refresh.
void DialogCard::setButtonLabel(QAbstractButton* button, const QString& polishLabel) {
    button->setProperty(labelProperty, polishLabel);
    button->setText(buttonLabel(button, polishLabel));
}

void DialogCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(app_theme::surfaceHigh), 1));
    painter.setBrush(QColor::fromRgba(app_theme::surface));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
}

void DialogCard::markRefused(QWidget* field, bool refused) {
    // A property that was never set reads as false, so clearing an unmarked field does nothing and
    // the style sheet is not needlessly parsed again.
    if (field->property(refusedProperty).toBool() == refused) return;
    field->setProperty(refusedProperty, refused);
    // A changed property takes effect once the style sheet is applied again.
    field->setStyleSheet(fieldStyle());
}

void DialogCard::styleField(QWidget* field) {
    field->setStyleSheet(fieldStyle());
    field->setFont(app_theme::pixelFont(fieldPixels));
}

QSize DialogCard::sizeHint() const { return {_cardWidth, heightForWidth(_cardWidth)}; }

// With only the layout's 22 px margins, a width of 400 leaves 356 inside. A header of 30, contents
// of 200 and actions of 36 then give 22 + 30 + 18 + 200 + 18 + 36 + 22 = 346.
int DialogCard::heightForWidth(int width) const {
    // The whole content at this width: the scroll area alone would offer only a
    // glimpse of its column, and the dialog layer asks this question last.
    const QMargins margins = contentsMargins() + layout()->contentsMargins();
    const int inner = width - margins.left() - margins.right();
    const int contentHeight =
        _column->hasHeightForWidth() ? _column->totalHeightForWidth(inner) : _content->sizeHint().height();
    int headerHeight = _header->sizeHint().height();
    // The title is measured at half the inner width, as other items may share its row. A title
    // that wraps there raises the header's height, and a short one leaves it as it was.
    if (_title->hasHeightForWidth()) headerHeight = std::max(headerHeight, _title->heightForWidth(inner / 2));
    const int actionsHeight = _actions->sizeHint().height();
    const int spacing = layout()->spacing();
    // Uses the same margins and spacing as the card's layout; another row added there has to be
    // added to this sum too. The scroll area's frame adds nothing while it is set to NoFrame.
    return margins.top() + headerHeight + spacing + contentHeight + spacing + actionsHeight + margins.bottom() +
           _scroll->frameWidth() * 2;
}

bool DialogCard::eventFilter(QObject* watched, QEvent* event) {
    // The column changed height: the dialog layer sizes the card again.
    if (watched == _content && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QFrame::eventFilter(watched, event);
}

// Searches all descendants, so buttons inside the scrolled column are found too. Buttons without
// the property keep their text.
void DialogCard::showButtonLabels() {
    for (auto* button : findChildren<QAbstractButton*>()) {
        const QVariant label = button->property(labelProperty);
        if (label.isValid()) button->setText(buttonLabel(button, label.toString()));
    }
}

bool DialogCard::event(QEvent* event) {
    // Label texts depend on where the button sits, and buttons may have been added since the last
    // pass, so both events refresh them.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showButtonLabels();
    return QFrame::event(event);
}

void DialogCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showButtonLabels();
    QFrame::changeEvent(event);
}

}  // namespace tarvona
