/*
 * Shows calendar entries as a totals line above a scrolled column of rows, grouped under day
 * headings. The list is built once, in its constructor, and its texts are fixed in the language
 * found then, so other entries or another language call for a new list. Each row prepares its
 * texts when made, paints them itself and, when pressed, hands its entry to the shared onOpen
 * callback. The grouping relies on entries of the same day standing next to each other.
 */
#include "app/main/session_history_list.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cstdio>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/scene/statistics_colours.h"
#include "app/ui/app_theme.h"
#include "app/ui/painted_icons.h"
#include "app/ui/plain_scroll_area.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

constexpr int chevron = 20;
// Counted from the row's left edge, so the 14 pixels before the time leave 50 for the time itself.
constexpr int timeColumn = 64;

QString counted(int count, const char* polish, const char* english, bool inEnglish) {
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(inEnglish ? english : polish);
}

QString shotsAndHits(int shots, int hits, bool english) {
    return counted(shots, "strzałów", "shots", english) + QStringLiteral(" • ") +
           counted(hits, "trafień", "hits", english);
}

// Pads both parts with zeros, so 7 hours and 5 minutes give 07:05. That takes six bytes with the
// terminator, and snprintf cuts anything longer than the buffer.
QString clockText(const LocalDateTime& time) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
    return QString::fromLatin1(text);
}

}  // namespace

// Durations are added up in seconds and rounded once at the end: runs of 40 and 50 seconds make 90
// seconds, shown as 1.5 minutes. An empty list gives zero for every figure.
QString sessionHistoryTotalsLine(const std::vector<_CalendarSession>& shown, bool english) {
    int shots = 0;
    int hits = 0;
    double seconds = 0;
    for (const _CalendarSession& entry : shown) {
        shots += entry.shots();
        hits += entry.hits();
        seconds += entry.durationSeconds();
    }
    return counted(int(shown.size()), "serii", "runs", english) + QStringLiteral(" • ") +
           shotsAndHits(shots, hits, english) + QStringLiteral(" • ") +
           QString::fromStdString(fixedDecimalText(seconds / 60, 1)) + QStringLiteral(" min");
}

// SessionHistoryRow -----------------------------------------------------------

SessionHistoryRow::SessionHistoryRow(_CalendarSession entry, const QWidget* language, QWidget* parent)
    : QAbstractButton(parent),
      _entry(std::move(entry)),
      _time(clockText(_entry.localTime())),
      _summary(_entry.summary(language)),
      _counts(shotsAndHits(_entry.shots(), _entry.hits(), !speaksPolish(language)) + QStringLiteral(" • ") +
              QString::fromStdString(fixedDecimalText(_entry.durationSeconds(), 2)) + QStringLiteral(" s")) {
    // The title is kept as the button's own text, which paintEvent draws and assistive tools can
    // read.
    setText(QString::fromStdString(_entry.title()));
    setCursor(Qt::PointingHandCursor);
    // Rows are reached with the Tab key, while a mouse press leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SessionHistoryRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(app_theme::surfaceHigh), 1));
    // A row that is pressed or under the pointer gets a stronger white tint.
    painter.setBrush(QColor(255, 255, 255, isDown() || underMouse() ? 18 : 8));
    // The half pixel centres the one-pixel outline on whole pixels; the 2 more above and below
    // leave a gap between neighbouring rows.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 2.5, -0.5, -2.5), 10, 10);
    const QFont timeFont = app_theme::pixelFont(font(), 15, QFont::Bold);
    painter.setFont(timeFont);
    painter.setPen(QColor::fromRgba(app_theme::onSurface));
    painter.drawText(QRect(14, 0, timeColumn - 14, height()), Qt::AlignLeft | Qt::AlignVCenter, _time);
    const int left = timeColumn + 8;
    // What is left for text between the time and the chevron. A row 400 wide has 280, from 72 to
    // 352, with the chevron at 366; a very narrow row gets 0 and not a negative width.
    const int room = std::max(0, width() - left - chevron - 28);
    const auto line = [&](const QString& shown, int top, int pixels, int weight, QRgb colour) {
        const QFont lineFont = app_theme::pixelFont(font(), pixels, weight);
        painter.setFont(lineFont);
        painter.setPen(QColor::fromRgba(colour));
        painter.drawText(QRect(left, top, room, pixels + 6), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetrics(lineFont).elidedText(shown, Qt::ElideRight, room));
    };
    // The three lines take up the row from 9 to 68 pixels, so rowHeight must not fall below 68.
    line(text(), 9, 15, QFont::Bold, app_theme::onSurface);
    line(_summary, 31, 13, QFont::Normal, app_theme::onSurfaceMuted);
    line(_counts, 49, 13, QFont::Normal, app_theme::onSurfaceMuted);
    drawPaintedIcon(painter, PaintedIcon::chevronRight, width() - chevron - 14, (height() - chevron) / 2.0, chevron,
                    QColor::fromRgba(app_theme::seed));
}

// The tint depends on underMouse at painting time, so entering and leaving each have to ask for a
// repaint.
void SessionHistoryRow::enterEvent(QEnterEvent*) { update(); }

void SessionHistoryRow::leaveEvent(QEvent*) { update(); }

// SessionHistoryList ----------------------------------------------------------

SessionHistoryList::SessionHistoryList(const std::vector<_CalendarSession>& shown, const QString& emptyMessage,
                                       const QWidget* language, std::function<void(const _CalendarSession&)> onOpen,
                                       QWidget* parent)
    : QWidget(parent), _totals(app_theme::plainTextLine(14, this, QFont::DemiBold)) {
    setObjectName("session-history-list");
    _totals->setObjectName("session-history-totals");
    _totals->setText(sessionHistoryTotalsLine(shown, !speaksPolish(language)));
    app_theme::setTextColour(_totals, app_theme::onSurface);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 4, 4, 4);
    column->setSpacing(10);
    column->addWidget(_totals);
    // Without entries there is a message centred in the free height and no scroll area; _rows and
    // _headings stay empty.
    if (shown.empty()) {
        _message = app_theme::translatedText(emptyMessage, 15, app_theme::onSurfaceMuted, this);
        _message->setObjectName("session-history-message");
        _message->setAlignment(Qt::AlignHCenter);
        column->addStretch(1);
        column->addWidget(_message);
        column->addStretch(1);
        return;
    }
    auto* entries = new QWidget;
    auto* entryColumn = new QVBoxLayout(entries);
    entryColumn->setContentsMargins(0, 0, 10, 0);
    entryColumn->setSpacing(4);
    // One copy of the callback is shared by the connections of all rows and lives as long as any
    // of them.
    auto open = std::make_shared<std::function<void(const _CalendarSession&)>>(std::move(onOpen));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // A heading comes before the first row and wherever the day differs from the row before.
        // Days 5, 5, 3 give two headings; 5, 3, 5 would give three.
        if (i == 0 || shown[i - 1].day() != shown[i].day()) {
            QLabel* heading = app_theme::plainTextLine(14, entries, QFont::Bold);
            heading->setText(QString::fromStdString(historyDayLabel(shown[i].day())));
            app_theme::setTextColour(heading, statistics::amber);
            heading->setContentsMargins(2, i == 0 ? 0 : 8, 0, 2);
            entryColumn->addWidget(heading);
            _headings.push_back(heading);
        }
        auto* row = new SessionHistoryRow(shown[i], language, entries);
        // The row captured is the sender itself, so it exists whenever the signal arrives. An
        // empty callback makes a press do nothing.
        connect(row, &QAbstractButton::clicked, this, [open, row] {
            if (*open) (*open)(row->entry());
        });
        entryColumn->addWidget(row);
        _rows.push_back(row);
    }
    // Takes up spare height, so that a few rows stay at the top instead of spreading out.
    entryColumn->addStretch(1);
    QScrollArea* scroll = plainScrollArea(entries, Qt::Vertical, this);
    scroll->setObjectName("session-history-scroll");
    // The scroll area gets all the height left over, and the totals line above it does not scroll
    // away.
    column->addWidget(scroll, 1);
}

}  // namespace tarvona
