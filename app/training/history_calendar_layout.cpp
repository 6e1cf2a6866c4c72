/*
 * Arranges the calendar and what it filters in one of two ways, by the widget's own width. The
 * constructor starts side by side, and each resize that crosses the limit has arrange() rebuild
 * the layout around the same calendar box, divider and content. Only the fold panel is made anew,
 * and its section takes in the calendar box when it opens. So the box has to be taken out before
 * the panel is deleted. The title is kept here, because the fold that shows it does not exist in
 * the wide arrangement.
 */
#include "app/training/history_calendar_layout.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/painted_icons.h"
#include "app/ui/plain_scroll_area.h"
#include "app/training/history_calendar.h"

namespace tarvona {

namespace {

// The dark panel of the folded calendar, as the calendar's own.
class FoldPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { app_theme::paintCard(this, QColor::fromRgba(HistoryCalendarFilter::panelColour), 10); }
};

}  // namespace

HistoryCalendarLayout::HistoryCalendarLayout(HistoryCalendarFilter* calendar, QWidget* content, QString title,
                                             QWidget* parent)
    : QWidget(parent),
      _calendar(calendar),
      _content(content),
      _title(std::move(title)),
      _calendarBox(nullptr),
      _divider(new QWidget(this)) {
    setObjectName("history-calendar-layout");
    auto* holder = new QWidget;
    auto* margin = new QVBoxLayout(holder);
    margin->setContentsMargins(8, 8, 8, 8);
    margin->addWidget(calendar);
    margin->addStretch(1);
    // The holder's stretch keeps the calendar at the top when the box is taller than it.
    _calendarBox = plainScrollArea(holder, Qt::Vertical, this);
    _calendarBox->setObjectName("history-calendar-box");
    _divider->setFixedWidth(1);
    _divider->setAutoFillBackground(true);
    QPalette line = _divider->palette();
    line.setColor(QPalette::Window, QColor::fromRgba(app_theme::surfaceHigh));
    _divider->setPalette(line);
    _content->setParent(this);
    // No real width is known yet, so this is only a start: the first resize below 850 pixels
    // switches to the fold.
    arrange(true);
}

void HistoryCalendarLayout::setContent(QWidget* content) {
    QWidget* old = _content;
    _content = content;
    // replaceWidget hands back the old layout item, which then belongs to the caller. Deleting it
    // does not delete the old widget.
    delete layout()->replaceWidget(old, content);
    // The old content may be what asked for the new one: it goes once its event is over.
    old->hide();
    old->deleteLater();
    content->show();
}

void HistoryCalendarLayout::setTitle(const QString& title) {
    _title = title;
    // Side by side there is no fold to update; the stored title is used when arrange() next builds
    // one.
    if (_fold) _fold->title()->setPolish(title);
}

void HistoryCalendarLayout::resizeEvent(QResizeEvent* event) {
    const bool wide = width() >= sideBySideWidth;
    // Rebuilds only when the limit is crossed: 850 is wide, 849 is folded. The box is sized on
    // every resize, as its size follows the widget's.
    if (wide != _sideBySide) arrange(wide);
    sizeCalendarBox();
    QWidget::resizeEvent(event);
}

void HistoryCalendarLayout::sizeCalendarBox() {
    if (_sideBySide) {
        // 850 pixels of width give a column of 255; from 1000 on it stays at 300.
        _calendarBox->setFixedWidth(std::min(int(0.3 * width()), calendarColumn));
        // Lifts the fixed height that the folded arrangement set, so that the row can stretch the
        // box again.
        _calendarBox->setMinimumHeight(0);
        _calendarBox->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        // A height of 400 gives a box 240 high; from 600 on it stays at 360.
        _calendarBox->setFixedSize(calendarColumn, std::min(int(0.6 * height()), foldedHeight));
    }
}

void HistoryCalendarLayout::arrange(bool sideBySide) {
    _sideBySide = sideBySide;
    // The calendar's box leaves the fold before the fold goes.
    _calendarBox->setParent(this);
    // Deleting the panel also clears the guarded pointers to it and to the fold inside it, so
    // fold() gives nullptr when side by side.
    delete _foldPanel;
    // A widget takes no second layout while it has one, so the old one goes first. Its widgets
    // stay, being children of this widget.
    delete layout();
    if (sideBySide) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(_calendarBox);
        row->addWidget(_divider);
        row->addWidget(_content, 1);
        _divider->show();
        // Changing a widget's parent hides it, so the box must be shown again.
        _calendarBox->show();
    } else {
        _divider->hide();
        _calendarBox->hide();  // until the fold opens
        _foldPanel = new FoldPanel(this);
        auto* icon = new QLabel(_foldPanel);
        icon->setContentsMargins(0, 9, 0, 0);  // level with the fold's title
        icon->setPixmap(paintedIcon(PaintedIcon::history, QColor::fromRgba(app_theme::seed), 20).pixmap(20, 20));
        _fold = new CollapsibleSection(
            _title, [this] { return _calendarBox; }, CollapsibleSection::Contents::kept, _foldPanel);
        _fold->setObjectName("history-calendar-fold");
        auto* panelRow = new QHBoxLayout(_foldPanel);
        panelRow->setContentsMargins(10, 2, 10, 2);
        panelRow->setSpacing(8);
        panelRow->addWidget(icon, 0, Qt::AlignTop);
        panelRow->addWidget(_fold, 1);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        column->addWidget(_foldPanel);
        column->addWidget(_content, 1);
    }
    sizeCalendarBox();
    _content->show();
}

QString historyCalendarTitle(const QWidget* context, std::optional<CalendarDay> selectedDay) {
    // Returned untranslated and whole, since this phrase is itself the key that the fold's title
    // looks up. With a day added the text is no key, so there the word is translated here.
    if (!selectedDay) return QStringLiteral("Kalendarz • wszystkie dni");
    return localizedLiteral(context, QStringLiteral("Kalendarz")) + QStringLiteral(" • ") +
           QString::fromStdString(historyDayLabel(*selectedDay));
}

}  // namespace tarvona
