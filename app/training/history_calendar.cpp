/*
 * Shows one month as a grid of day cells, marks the days that have sessions and reports the day
 * the user picks. Clicks on a day or on the two text buttons only call the callback; the
 * highlighted day changes through setInputs alone, while the arrows change just the month shown.
 * Each of these changes ends in showMonth, which works out the cells, title and status line again
 * from the days, the selection, the month and the clock. Language changes, a new parent and being
 * shown go through showTexts, which ends there too.
 */
#include "app/training/history_calendar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>
#include <array>

#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/painted_icons.h"
#include "app/ui/canvas_style.h"

namespace tarvona {

namespace {

constexpr std::uint32_t markedFill = 0xFF25413F;
constexpr std::uint32_t markDot = 0xFF83E0C9;
// Six weeks of seven: a 31-day month starting in the last column needs 6 + 31 = 37 cells and so a
// sixth row.
constexpr int maximumCells = 42;

// The clock used when the constructor is given none. It is asked again at each refresh, so the
// outlined day moves on after midnight.
CalendarDay clockToday() { return historyDay(localDateTimeAt(std::chrono::system_clock::now())); }

// A chevron button; the one pointing back is the forward chevron mirrored.
QToolButton* arrowButton(bool back, QWidget* parent) {
    auto* button = new QToolButton(parent);
    QIcon icon = paintedIcon(PaintedIcon::chevronRight, QColor::fromRgba(app_theme::onSurface), 18);
    if (back) icon = QIcon(icon.pixmap(18, 18).transformed(QTransform::fromScale(-1, 1)));
    button->setIcon(icon);
    button->setIconSize(QSize(18, 18));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// One cell of the grid: a day of the month with its mark, or an empty cell.
class HistoryCalendarFilter::DayCell : public QAbstractButton {
public:
    explicit DayCell(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

    // Sets the whole state at once, because cells are reused from month to month. Without a day
    // the cell is disabled and gives no clicks, and its object name is cleared so that it cannot
    // be found under the day it held before.
    void present(std::optional<CalendarDay> day, int count, bool selected, bool today, const QString& tooltip) {
        _day = day;
        _count = count;
        _selected = selected;
        _today = today;
        setEnabled(day.has_value());
        setObjectName(day ? QStringLiteral("history-day-") + QString::fromStdString(historyDayIsoText(*day))
                          : QString());
        setToolTip(tooltip);
        setText(day ? QString::number(day->day) : QString());
        update();
    }
    const std::optional<CalendarDay>& day() const { return _day; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!_day) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the one-pixel outline inside the widget and on whole pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool marked = _count > 0;
        QColor fill = Qt::transparent;
        // The selection wins over the mark. Today adds only an outline, which on a selected cell
        // has the same amber as the fill and does not stand out.
        if (_selected) {
            fill = argb(accentAmber);
        } else if (marked) {
            fill = argb(markedFill);
        }
        painter.setBrush(fill);
        painter.setPen(_today ? QPen(argb(accentAmber), 1) : Qt::NoPen);
        painter.drawRoundedRect(box, 6, 6);

        const QColor ink = _selected ? QColor(Qt::black) : QColor(Qt::white);
        painter.setPen(ink);
        painter.setFont(app_theme::pixelFont(font(), 12, marked ? QFont::Bold : QFont::Normal));
        // A marked day centres its number in the height less 6 pixels, which leaves room for the
        // dot below it.
        const double dotRoom = marked ? 6 : 0;
        painter.drawText(QRectF(0, 0, width(), height() - dotRoom), Qt::AlignCenter, text());
        if (marked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(_selected ? QColor(Qt::black) : argb(markDot));
            // The dot goes 7 pixels below the number's centre: in a cell 30 high that is 24 / 2 +
            // 7 = 19. Below a height of 20 the limit of height - 6 takes over, so the 4-pixel dot
            // still ends 2 pixels above the bottom edge.
            const double textBottom = (height() - dotRoom) / 2 + 7;
            painter.drawEllipse(QRectF(width() / 2.0 - 2, std::min(textBottom, height() - 6.0), 4, 4));
        }
    }

private:
    std::optional<CalendarDay> _day;
    int _count = 0;
    bool _selected = false;
    bool _today = false;
};

// The weeks of the month: 7 columns of cells 1.25 times as wide as high, 3 pixels apart.
class HistoryCalendarFilter::Grid : public QWidget {
public:
    explicit Grid(QWidget* parent) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        // All cells are made once and owned by the grid, so the calendar can connect their clicks
        // a single time.
        for (int i = 0; i < maximumCells; ++i) _cells[std::size_t(i)] = new DayCell(this);
    }

    DayCell* cell(int index) const { return _cells[std::size_t(index)]; }
    // The count must be a multiple of 7, as rows() drops a remainder, and at most maximumCells, as
    // place() indexes the array up to it. Placing at once matters because no resize event comes
    // when the grid keeps its size.
    void setCellCount(int count) {
        _cellCount = count;
        for (int i = 0; i < maximumCells; ++i) _cells[std::size_t(i)]->setVisible(i < count);
        updateGeometry();
        place();
    }
    int rows() const { return _cellCount / 7; }
    static double cellWidth(int width) { return std::max(0.0, (width - 6.0 * cellGap) / 7); }
    // Only the gaps between rows count, and without rows the height is 0. At width 280 with
    // 3-pixel gaps a cell is 262 / 7 = 37.43 wide and 29.94 high, so five rows take 149.71 + 12,
    // rounded up to 162.
    int heightFor(int width) const {
        const double cellHeight = cellWidth(width) / cellAspect;
        return int(std::ceil(rows() * cellHeight + std::max(0, rows() - 1) * cellGap));
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return heightFor(width); }
    QSize sizeHint() const override { return {280, heightFor(280)}; }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    void place() {
        const double w = cellWidth(width());
        const double h = w / cellAspect;
        for (int i = 0; i < _cellCount; ++i) {
            const double left = (i % 7) * (w + cellGap);
            const double top = (i / 7) * (h + cellGap);
            // Positions come from the index and are rounded only here, so rounding errors do not
            // add up along a row.
            _cells[std::size_t(i)]->setGeometry(QRectF(left, top, w, h).toRect());
        }
    }

    std::array<DayCell*, maximumCells> _cells{};
    int _cellCount = 0;
};

// The first month is worked out from the members, since the day list has already been moved out of
// its parameter; _days, _selectedDay and _todayClock must therefore be declared before _month.
HistoryCalendarFilter::HistoryCalendarFilter(std::vector<CalendarDay> days, std::optional<CalendarDay> selectedDay,
                                             OnChanged onChanged, QWidget* parent, Today today)
    : QFrame(parent),
      _days(std::move(days)),
      _selectedDay(selectedDay),
      _onChanged(std::move(onChanged)),
      _todayClock(today ? std::move(today) : Today(clockToday)),
      _month(initialMonth(_days, _selectedDay, _todayClock())),
      _previous(arrowButton(true, this)),
      _title(app_theme::plainTextLine(14, this, QFont::Bold)),
      _next(arrowButton(false, this)),
      _grid(new Grid(this)),
      _allDays(makeButton(QStringLiteral("WSZYSTKIE DNI"), ButtonLook::text, this)),
      _today(makeButton(QStringLiteral("DZIŚ"), ButtonLook::text, this)),
      _status(app_theme::plainTextLine(11, this)) {
    setObjectName("history-calendar");
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(false);
    app_theme::setTextColour(_title, app_theme::onSurface);
    _status->setAlignment(Qt::AlignCenter);
    app_theme::setTextColour(_status, app_theme::onSurfaceMuted);
    _previous->setObjectName("history-previous-month");
    _next->setObjectName("history-next-month");
    connect(_previous, &QToolButton::clicked, this, [this] { moveMonth(-1); });
    connect(_next, &QToolButton::clicked, this, [this] { moveMonth(1); });
    connect(_allDays, &QPushButton::clicked, this, [this] {
        // No day stands for all days.
        if (_onChanged) _onChanged(std::nullopt);
    });
    connect(_today, &QPushButton::clicked, this, [this] {
        if (_onChanged) _onChanged(_todayClock());
    });
    for (int i = 0; i < maximumCells; ++i) {
        DayCell* cell = _grid->cell(i);
        // The day is read at the click, not at connecting, because the cell holds another day
        // after each change of month.
        connect(cell, &QAbstractButton::clicked, this, [this, cell] {
            if (cell->day() && _onChanged) _onChanged(*cell->day());
        });
    }

    auto* header = new QHBoxLayout;
    header->setSpacing(4);
    header->addWidget(_previous);
    header->addWidget(_title, 1);
    header->addWidget(_next);
    auto* weekdays = new QHBoxLayout;
    weekdays->setSpacing(cellGap);
    // Equal stretch and the grid's own gap keep the names above their columns; the texts come from
    // showTexts.
    for (int i = 0; i < 7; ++i) {
        QLabel* name = app_theme::plainTextLine(11, this, QFont::Bold);
        name->setAlignment(Qt::AlignCenter);
        app_theme::setTextColour(name, app_theme::onSurfaceMuted);
        weekdays->addWidget(name, 1);
        _weekdays.push_back(name);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(_allDays);
    buttons->addWidget(_today);
    buttons->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    column->addLayout(header);
    column->addLayout(weekdays);
    column->addWidget(_grid);
    column->addLayout(buttons);
    column->addWidget(_status);
    // Comes last, since it fills the weekday labels and widgets made above.
    showTexts();
}

void HistoryCalendarFilter::setInputs(std::vector<CalendarDay> days, std::optional<CalendarDay> selectedDay) {
    // Must run before _selectedDay is overwritten. Only a changed selection turns the page: with 3
    // March selected and May on view, new days with the same selection, or a cleared one, leave
    // May showing.
    if (selectedDay && selectedDay != _selectedDay) _month = monthOf(*selectedDay);
    _days = std::move(days);
    _selectedDay = selectedDay;
    showMonth();
}

void HistoryCalendarFilter::moveMonth(int delta) {
    _month = shiftedMonth(_month, delta);
    showMonth();
}

CalendarLanguage HistoryCalendarFilter::language() const {
    return speaksPolish(this) ? CalendarLanguage::polish : CalendarLanguage::english;
}

void HistoryCalendarFilter::showMonth() {
    const CalendarLanguage lang = language();
    const DayCounts counts = countByDay(_days);
    // Read once, so that all cells agree on today even around midnight.
    const CalendarDay today = _todayClock();
    const MonthGrid grid = monthGrid(_month);
    _grid->setCellCount(grid.cellCount);
    for (int i = 0; i < grid.cellCount; ++i) {
        std::optional<CalendarDay> day;
        int count = 0;
        QString tooltip;
        if (const auto number = grid.dayAt(i)) {
            day = CalendarDay{_month.year, _month.month, *number};
            count = sessionsOn(counts, *day);
            tooltip = QString::fromStdString(dayTooltip(*day, count, lang));
        }
        // The test for a day comes first because two empty optionals compare equal: with nothing
        // selected, each blank cell would otherwise count as selected.
        _grid->cell(i)->present(day, count, day && day == _selectedDay, day && *day == today, tooltip);
    }
    _title->setText(QString::fromStdString(monthTitle(_month, lang)));
    _status->setText(QString::fromStdString(calendarStatusLine(counts, _selectedDay, lang)));
    // The number of weeks may have changed, so the surrounding layout has to ask for the height
    // again.
    updateGeometry();
}

// The month is shown again as well, because its title, tooltips and status line depend on the
// language.
void HistoryCalendarFilter::showTexts() {
    const auto names = weekdayNames(language());
    for (std::size_t i = 0; i < _weekdays.size(); ++i) _weekdays[i]->setText(QString::fromUtf8(names[i]));
    _previous->setToolTip(localizedLiteral(this, QStringLiteral("Poprzedni miesiąc")));
    _next->setToolTip(localizedLiteral(this, QStringLiteral("Następny miesiąc")));
    showTranslatedLabels({_allDays, _today});
    showMonth();
}

QAbstractButton* HistoryCalendarFilter::dayCell(CalendarDay day) const {
    if (monthOf(day) != _month) return nullptr;
    for (int i = 0; i < maximumCells; ++i) {
        // Cells beyond the month's last week are hidden but keep their earlier day, so they are
        // skipped. Unlike isVisible, isVisibleTo also works before the window is shown.
        if (_grid->cell(i)->isVisibleTo(_grid) && _grid->cell(i)->day() == day) return _grid->cell(i);
    }
    return nullptr;
}

QString HistoryCalendarFilter::monthTitleText() const { return _title->text(); }
QString HistoryCalendarFilter::statusText() const { return _status->text(); }

// Everything but the grid is taken as having a fixed height: the layout's hint less the grid's
// hint. The grid's height is then added for the width left inside the margins; a width of 300
// leaves 280 when the layout's 10-pixel margins are the only ones, the same width the grid's own
// hint uses.
int HistoryCalendarFilter::heightForWidth(int width) const {
    const QMargins margins = contentsMargins() + layout()->contentsMargins();
    const int gridWidth = width - margins.left() - margins.right();
    const int others = layout()->sizeHint().height() - _grid->sizeHint().height();
    return others + _grid->heightFor(gridWidth);
}

QSize HistoryCalendarFilter::sizeHint() const { return {300, heightForWidth(300)}; }
QSize HistoryCalendarFilter::minimumSizeHint() const { return {220, heightForWidth(220)}; }

bool HistoryCalendarFilter::event(QEvent* event) {
    // A new parent may bring another language, and today may have changed while the calendar was
    // hidden.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return QFrame::event(event);
}

void HistoryCalendarFilter::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QFrame::changeEvent(event);
}

void HistoryCalendarFilter::paintEvent(QPaintEvent*) { app_theme::paintCard(this, QColor::fromRgba(panelColour), 10); }

}  // namespace tarvona
