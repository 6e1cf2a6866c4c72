// The history tab of the statistics (ArenaHistoryPage).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/l10n/number_rendering.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/session_translators.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/dialog_card.h"
#include "app/ui/plain_scroll_area.h"
#include "app/scene/arena_history.h"
#include "app/scene/arena_statistics_view.h"
#include "app/scene/statistics_colours.h"
#include "app/training/history_calendar.h"
#include "app/training/history_calendar_layout.h"

namespace tarvona {

namespace {

constexpr const char* emptyHistoryText =
    "Historia jest jeszcze pusta.\nUruchom START SERII i oddaj pierwszy strzał.\nWyniki pozostaną dostępne po "
    "restarcie aplikacji.";
constexpr const char* unreadableHistoryText = "Nie udało się odczytać zapisanych sesji. Pliki zostały zachowane.";

using SessionPointer = ArenaHistory::SessionPointer;

QString text(const std::string& value) { return QString::fromStdString(value); }

// One session of the day's list: its start as the title, its mode and source,
// and its result, time and status below. The chosen one is shaded.
class SessionEntry : public QAbstractButton {
public:
    SessionEntry(QString title, QString modeLine, QString resultLine, bool chosen, QWidget* parent)
        : QAbstractButton(parent),
          _modeLine(std::move(modeLine)),
          _resultLine(std::move(resultLine)),
          _chosen(chosen) {
        setText(title);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        // Fits the three painted lines: the last one starts at 48 and is 12 + 6 = 18 high, so it
        // ends at 66 and leaves 6 pixels below.
        setFixedHeight(72);
        // Uses the member, since the parameter was moved from in the initialiser list. The tooltip
        // gives the whole line where painting cuts it short.
        setToolTip(_resultLine);
    }
    bool chosen() const { return _chosen; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (_chosen || underMouse()) {
            painter.setPen(_chosen ? QPen(QColor::fromRgba(statistics::amber), 1) : Qt::NoPen);
            painter.setBrush(QColor::fromRgba(_chosen ? statistics::chosen : statistics::shade));
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        }
        const int textWidth = width() - 24;
        const auto line = [&](const QString& shown, int top, int pixels, int weight, QRgb colour) {
            painter.setFont(app_theme::pixelFont(font(), pixels, weight));
            painter.setPen(QColor::fromRgba(colour));
            painter.drawText(QRect(12, top, textWidth, pixels + 6), Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(shown, Qt::ElideRight, textWidth));
        };
        line(text(), 8, 14, QFont::Bold, app_theme::onSurface);
        line(_modeLine, 30, 12, QFont::Normal, app_theme::onSurfaceMuted);
        line(_resultLine, 48, 12, QFont::Normal, app_theme::onSurfaceMuted);
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QString _modeLine;
    QString _resultLine;
    bool _chosen;
};

// The day's totals above its sessions: the list beside the chosen session's
// details from 650 pixels of width, a drop-down above them below that.
class DayBody : public QWidget {
public:
    // The list, drop-down and details are built by the caller and become children of this widget
    // once the row joins the column layout, so they are deleted with it.
    DayBody(QLabel* totals, QWidget* list, QComboBox* chooser, ArenaSessionDetails* details, QWidget* parent)
        : QWidget(parent), _list(list), _chooser(chooser) {
        setObjectName("history-day-body");
        _divider = new QWidget(this);
        _divider->setFixedWidth(1);
        _divider->setAutoFillBackground(true);
        QPalette line = _divider->palette();
        line.setColor(QPalette::Window, QColor::fromRgba(app_theme::surfaceHigh));
        _divider->setPalette(line);
        auto* detailsColumn = new QVBoxLayout;
        detailsColumn->setSpacing(10);
        detailsColumn->addWidget(chooser);
        detailsColumn->addWidget(details, 1);
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(list);
        row->addWidget(_divider);
        row->addLayout(detailsColumn, 1);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 4, 4, 4);
        column->setSpacing(12);
        column->addWidget(totals);
        column->addLayout(row, 1);
        arrange(true);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // width() already holds the new size here: at 650 the list shows, at 649 the drop-down.
        arrange(width() >= ArenaHistoryPage::listBesideDetailsWidth);
        QWidget::resizeEvent(event);
    }

private:
    // Only hides and shows, so both controls keep their entries and the switch needs no rebuild.
    // List and drop-down are never visible together, and the divider follows the list.
    void arrange(bool listBeside) {
        _list->setVisible(listBeside);
        _divider->setVisible(listBeside);
        _chooser->setVisible(!listBeside);
    }

    QWidget* _list;
    QComboBox* _chooser;
    QWidget* _divider;
};

}  // namespace

// The history is kept by reference and must outlive the page. Passing this as the context ends the
// connection with the page, and the direct rebuild() shows the history's present state without
// waiting for its next change.
ArenaHistoryPage::ArenaHistoryPage(ArenaHistory& history, QWidget* parent)
    : QWidget(parent), _history(history), _layout(new QVBoxLayout(this)) {
    setObjectName("arena-history-page");
    _layout->setContentsMargins(0, 0, 0, 0);
    connect(&history, &ArenaHistory::changed, this, [this] { rebuild(); });
    rebuild();
}

// Null while loading, with no sessions, or on a day without any. Each build of a day makes a new
// widget, so fetch it again after a selection or a history change instead of keeping the pointer.
ArenaSessionDetails* ArenaHistoryPage::details() const { return _details; }

// No day means all days. The chosen session is forgotten, so dayBody() falls back to the newest
// session of the new day.
void ArenaHistoryPage::selectDay(std::optional<CalendarDay> day) {
    _selectedDay = day;
    _selectedSessionId.reset();
    rebuild();
}

// Keeps the id and not the session, so that the choice survives a reload of the history. An id
// outside the shown day has no effect there, and the newest session is chosen.
void ArenaHistoryPage::selectSession(const std::string& id) {
    _selectedSessionId = id;
    rebuild();
}

// Deleting a layout item does not delete its widget, hence the separate deletes, which do nothing
// for pages not built. The remaining pointers refer to widgets handed to the calendar layout, so
// they are only reset.
void ArenaHistoryPage::clearPage() {
    while (QLayoutItem* item = _layout->takeAt(0)) delete item;
    delete _progress;
    delete _message;
    delete _calendarLayout;
    _progress = nullptr;
    _message = nullptr;
    _calendarLayout = nullptr;
    _calendar = nullptr;
    _totals = nullptr;
    _list = nullptr;
    _chooser = nullptr;
    _details = nullptr;
}

// Shows one of three pages: a busy bar while loading, a message without sessions, or the calendar
// with the selected day. The language used is remembered for event() to compare.
void ArenaHistoryPage::rebuild() {
    const AppLocalizations* localizations = AppLocalizations::maybeOf(this);
    _builtLanguage = localizations ? localizations->languageCode() : QString();
    const std::vector<SessionPointer> sessions = _history.sessions();
    // A failed load counts as finished, so the bar does not stay up; the page goes on to the
    // message or to whatever sessions there are.
    if (!_history.loaded() && !_history.error()) {
        // Keeps a bar that is already running, so repeated changes while loading do not restart
        // its animation.
        if (_progress) return;
        clearPage();
        auto* bar = new QProgressBar(this);
        bar->setObjectName("history-loading");
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedSize(240, 6);
        _progress = bar;
        _layout->addStretch(1);
        _layout->addWidget(bar, 0, Qt::AlignCenter);
        _layout->addStretch(1);
        return;
    }
    if (sessions.empty()) {
        clearPage();
        // Made anew on each rebuild, so the text follows both the language and the unreadable
        // count: 0 gives the empty text, 1 or more the other.
        _message = app_theme::translatedText(
            QString::fromUtf8(_history.unreadableCount() < 1 ? emptyHistoryText : unreadableHistoryText), 16,
            app_theme::onSurfaceMuted, this);
        _message->setObjectName("history-empty");
        _message->setAlignment(Qt::AlignHCenter);
        _layout->addStretch(1);
        _layout->addWidget(_message);
        _layout->addStretch(1);
        return;
    }
    std::vector<CalendarDay> days;
    for (const SessionPointer& session : sessions) days.push_back(historyDay(session->startedAt()));
    // The calendar is built once and then updated in place. selectDay() can be running from the
    // calendar's own callback, so replacing the calendar here would pull it from under its caller.
    if (!_calendarLayout) {
        clearPage();
        _calendar = new HistoryCalendarFilter(days, _selectedDay, [this](std::optional<CalendarDay> day) {
            selectDay(day);
        });
        _calendarLayout = new HistoryCalendarLayout(_calendar, new QWidget, historyCalendarTitle(this, _selectedDay), this);
        _layout->addWidget(_calendarLayout);
    } else {
        _calendar->setInputs(days, _selectedDay);
        _calendarLayout->setTitle(historyCalendarTitle(this, _selectedDay));
    }
    showDay();
}

void ArenaHistoryPage::showDay() {
    std::vector<SessionPointer> shown;
    for (const SessionPointer& session : _history.sessions()) {
        if (!_selectedDay || historyDay(session->startedAt()) == *_selectedDay) shown.push_back(session);
    }
    // Newest first, which makes front() the default choice in dayBody(); sessions with equal
    // starts keep the history's order.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const SessionPointer& a, const SessionPointer& b) { return a->startedAt() > b->startedAt(); });
    // Cleared first, because a day without sessions assigns none of them again and details() would
    // return a stale pointer.
    _totals = nullptr;
    _list = nullptr;
    _chooser = nullptr;
    _details = nullptr;
    if (!shown.empty()) {
        _calendarLayout->setContent(dayBody(shown));
        return;
    }
    auto* none = app_theme::translatedText(QStringLiteral("Brak sesji w wybranym dniu."), 15,
                                           app_theme::onSurfaceMuted, nullptr);
    none->setObjectName("history-day-empty");
    none->setAlignment(Qt::AlignHCenter);
    auto* centre = new QWidget;
    auto* column = new QVBoxLayout(centre);
    column->addStretch(1);
    column->addWidget(none);
    column->addStretch(1);
    _calendarLayout->setContent(centre);
}

// Needs at least one session, as showDay() ensures. The newest is the default, and a session with
// the selected id replaces it. List and drop-down are filled in one loop, so both hold the same
// sessions in the same order.
QWidget* ArenaHistoryPage::dayBody(const std::vector<ArenaHistory::SessionPointer>& shown) {
    SessionPointer chosen = shown.front();
    for (const SessionPointer& session : shown) {
        if (_selectedSessionId && session->id() == *_selectedSessionId) chosen = session;
    }

    std::vector<const ArenaSession*> totalsOf;
    for (const SessionPointer& session : shown) totalsOf.push_back(session.get());
    _totals = app_theme::plainTextLine(14, nullptr, QFont::DemiBold);
    _totals->setObjectName("history-totals");
    _totals->setText(shownNumbers(
        this, text(historyTotalsLine(historyTotals(totalsOf), _history.unreadableCount(), !speaksPolish(this)))));
    app_theme::setTextColour(_totals, app_theme::onSurface);

    auto* entries = new QWidget;
    auto* entryColumn = new QVBoxLayout(entries);
    entryColumn->setContentsMargins(0, 0, 6, 0);
    entryColumn->setSpacing(4);
    auto* chooser = new QComboBox;
    chooser->setObjectName("history-session-chooser");
    DialogCard::styleField(chooser);
    chooser->view()->setTextElideMode(Qt::ElideRight);
    // Sizes the field from the 20 characters set below, not from its longest entry, so a long
    // summary cannot widen the page.
    chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    chooser->setMinimumContentsLength(20);
    for (const SessionPointer& session : shown) {
        const QString date = text(sessionDate(session->startedAt()));
        const QString mode = displayedArenaMode(this, *session);
        const QString summary = displayedArenaSummary(this, *session);
        const QString duration = text(seconds(session->duration()));
        const QString id = text(session->id());
        auto* entry = new SessionEntry(
            date, mode + QStringLiteral(" / ") + displayedArenaSource(this, *session),
            summary + QStringLiteral(" • ") + duration + QStringLiteral(" • ") +
                localizedLiteral(this, text(sessionStatus(*session))),
            session == chosen, entries);
        entry->setObjectName(QStringLiteral("history-entry-") + id);
        connect(entry, &QAbstractButton::clicked, this, [this, id] { selectSession(id.toStdString()); });
        entryColumn->addWidget(entry);
        chooser->addItem(date + QStringLiteral(" • ") + mode + QStringLiteral(" • ") + duration +
                             QStringLiteral(" • ") + summary,
                         id);
        // Setting the index in code does not emit activated, so filling the drop-down starts no
        // selection.
        if (session == chosen) chooser->setCurrentIndex(chooser->count() - 1);
    }
    entryColumn->addStretch(1);
    // activated comes only from the user's choice. The id travels as the item's data, because the
    // shown text is localised and need not be unique.
    connect(chooser, &QComboBox::activated, this,
            [this, chooser](int index) { selectSession(chooser->itemData(index).toString().toStdString()); });

    QScrollArea* list = plainScrollArea(entries, Qt::Vertical);
    list->setObjectName("history-session-list");
    list->setFixedWidth(listWidth);

    _details = new ArenaSessionDetails(chosen, false, false);
    _list = list;
    _chooser = chooser;
    return new DayBody(_totals, list, chooser, _details, nullptr);
}

// Localisations are looked up from this widget, so a new parent can bring another language after
// the page was built, for example when none was found at first and an empty code was stored.
// Comparing first avoids a rebuild at every show.
bool ArenaHistoryPage::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        const AppLocalizations* localizations = AppLocalizations::maybeOf(this);
        if (_builtLanguage != (localizations ? localizations->languageCode() : QString())) rebuild();
    }
    return QWidget::event(event);
}

void ArenaHistoryPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) rebuild();
    QWidget::changeEvent(event);
}

}  // namespace tarvona
