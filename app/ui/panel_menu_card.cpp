/*
 * Builds two widgets from the same small grey label and bold white value. The card keeps its rows
 * as child widgets with a shared object name; setRows replaces them all, and rowLabel and rowValue
 * find them again by that name. The info row keeps its value as given and passes it through
 * showValue whenever the value, the rendering, the parent or the language changes, and at each
 * show.
 */
#include "app/ui/panel_menu_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/elided_label.h"
#include "app/ui/frosted_panel.h"
#include "app/ui/window_width.h"

namespace tarvona {

namespace {

constexpr int windowMargin = 144;
constexpr int narrowestCard = 280;
constexpr QRgb labelGrey = 0xFF9AA5AB;

TrText* smallLabel(const QString& polish, QWidget* parent) {
    auto* label = new TrText(polish, parent);
    label->setFont(app_theme::pixelFont(label->font(), 12, QFont::Normal));
    label->setTextColor(QColor::fromRgba(labelGrey));
    label->setOverflow(TextOverflow::Ellipsis);
    label->setMaxLines(1);
    return label;
}

ElidedLabel* smallValue(QWidget* parent) {
    auto* value = new ElidedLabel({}, parent);
    value->setFont(app_theme::pixelFont(value->font(), 12, QFont::Bold));
    value->setTextColor(Qt::white);
    value->setAlignment(Qt::AlignRight);
    return value;
}

}  // namespace

PanelMenuCard::PanelMenuCard(int width, const QString& title, QColor titleColor, std::vector<MenuCardRow> rows,
                             QWidget* parent)
    : QWidget(parent), _title(new TrText(title, this)), _lines(new QVBoxLayout()) {
    _title->setFont(app_theme::pixelFont(_title->font(), 15, QFont::Black));
    _title->setTextColor(titleColor);
    _title->setOverflow(TextOverflow::Ellipsis);
    _title->setMaxLines(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(FrostedPanel::padding, FrostedPanel::padding, FrostedPanel::padding,
                               FrostedPanel::padding - 9);
    column->setSpacing(14);
    column->addWidget(_title);
    _lines->setSpacing(9);
    _lines->setContentsMargins(0, 0, 0, 9);
    column->addLayout(_lines);
    setRows(rows);
    // The floor is lowered for small cards: one asked to be 240 wide gets 240 as its narrowest
    // width, not 280.
    followWindowWidth(this, windowMargin, width, std::min(width, narrowestCard));
}

void PanelMenuCard::setRows(const std::vector<MenuCardRow>& rows) {
    _rows = rows;
    // takeAt gives up only the layout item; the line widget it held lives on as a child of the
    // card and is deleted below.
    while (QLayoutItem* item = _lines->takeAt(0)) {
        delete item->layout();
        delete item;
    }
    // Deleted at once rather than later, because rowLabel and rowValue count the children of this
    // name and would still find the old lines. Pointers they returned earlier are dangling from
    // here on.
    qDeleteAll(findChildren<QWidget*>(QStringLiteral("menuCardLine"), Qt::FindDirectChildrenOnly));
    for (const MenuCardRow& row : rows) {
        auto* line = new QWidget(this);
        line->setObjectName(QStringLiteral("menuCardLine"));
        auto* parts = new QHBoxLayout(line);
        parts->setContentsMargins(0, 0, 0, 0);
        parts->setSpacing(12);
        // Label and value share the line, each cut only when its half is too narrow.
        parts->addWidget(smallLabel(row.label, line), 1);
        ElidedLabel* value = smallValue(line);
        value->setText(row.value);
        parts->addWidget(value, 1);
        _lines->addWidget(line);
    }
}

TrText* PanelMenuCard::rowLabel(int index) const {
    // Children are listed in the order they were created, which setRows makes the order of the
    // rows, so index fits both. An index out of range gives null.
    const auto lines = findChildren<QWidget*>(QStringLiteral("menuCardLine"), Qt::FindDirectChildrenOnly);
    return index >= 0 && index < lines.size() ? lines[index]->findChild<TrText*>() : nullptr;
}

ElidedLabel* PanelMenuCard::rowValue(int index) const {
    const auto lines = findChildren<QWidget*>(QStringLiteral("menuCardLine"), Qt::FindDirectChildrenOnly);
    return index >= 0 && index < lines.size() ? lines[index]->findChild<ElidedLabel*>() : nullptr;
}

void PanelMenuCard::paintEvent(QPaintEvent*) { paintFrostedBox(*this); }

MenuCardInfoRow::MenuCardInfoRow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), _label(smallLabel(label, this)), _value(value), _shownValue(smallValue(this)) {
    auto* parts = new QHBoxLayout(this);
    parts->setContentsMargins(0, 0, 0, 7);
    parts->setSpacing(12);
    parts->addWidget(_label, 1);
    parts->addWidget(_shownValue);
    showValue();
}

void MenuCardInfoRow::setValue(const QString& value) {
    _value = value;
    showValue();
}

void MenuCardInfoRow::setValueRendering(std::function<QString(const QWidget*, const QString&)> rendering) {
    // An empty function brings back localizedLiteral.
    _rendering = std::move(rendering);
    showValue();
}

QString MenuCardInfoRow::shownValue() const { return _shownValue->text(); }

void MenuCardInfoRow::showValue() {
    // Renders from the value as given, never from the text on show, so a second language does not
    // start from the first one's translation.
    _shownValue->setText(_rendering ? _rendering(this, _value) : localizedLiteral(this, _value));
}

bool MenuCardInfoRow::event(QEvent* event) {
    // The rendering takes this widget as its context, so a new parent can change the result.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showValue();
    return QWidget::event(event);
}

void MenuCardInfoRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showValue();
    QWidget::changeEvent(event);
}

}  // namespace tarvona
