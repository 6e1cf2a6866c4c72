/*
 * Lays out a frosted card of fixed width and passes on to showLanguage the moments when its texts
 * may need renewing. The constructor builds only the title row; a derived card fills column() and
 * the title row's right end.
 */
#include "app/main/records_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/frosted_panel.h"

namespace tarvona {

RecordsCard::RecordsCard(const QString& polishTitle, int width, QWidget* parent)
    : QWidget(parent), _column(new QVBoxLayout(this)), _titleRow(new QHBoxLayout) {
    _column->setContentsMargins(FrostedPanel::padding, FrostedPanel::padding, FrostedPanel::padding,
                                FrostedPanel::padding);
    _column->setSpacing(10);
    _titleRow->setSpacing(10);
    _titleRow->addWidget(app_theme::translatedText(polishTitle, 15, app_theme::seed, this, QFont::Black), 1);
    _column->addLayout(_titleRow);
    setFixedWidth(width);
}

void RecordsCard::addToTitleRow(QWidget* widget) { _titleRow->addWidget(widget, 0, Qt::AlignTop); }

QSize RecordsCard::sizeHint() const {
    // setFixedWidth made the minimum equal to the card's width, so the height is asked for at the
    // real width.
    const int width = minimumWidth();
    return QSize(width, hasHeightForWidth() ? heightForWidth(width) : QWidget::sizeHint().height());
}

void RecordsCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showLanguage();
    QWidget::changeEvent(event);
}

bool RecordsCard::event(QEvent* event) {
    // The constructor does not call showLanguage, as a derived override could not be reached from
    // there; the first show does it.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showLanguage();
    return QWidget::event(event);
}

void RecordsCard::paintEvent(QPaintEvent*) { paintFrostedBox(*this); }

}  // namespace tarvona
