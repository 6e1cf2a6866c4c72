/*
 * Joins the home's runs and the scene sessions read from disk into one list, newest first, and
 * shows it through a calendar, a list of entries and an export row. _sessions and _state are the
 * sources; collectEntries derives _entries from them, and rebuild writes the outcome to the
 * widgets. New runs, a chosen day, the start and end of a scan and a change of language each
 * update their part and then call rebuild. The scan starts when the card is first shown and
 * delivers its result through a callback.
 */
#include "app/main/session_history_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/l10n/app_localizations.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/main/arena_session_dialog.h"
#include "app/main/session_history_list.h"
#include "app/scene/scene_history_scan.h"
#include "app/scene/scene_session_dialog.h"
#include "app/scene/statistics_colours.h"
#include "app/training/history_calendar.h"
#include "app/training/history_calendar_layout.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/painted_icons.h"
#include "app/ui/window_width.h"
#include "engine/core/storage_paths.h"

namespace tarvona {

namespace {

// The room the panel keeps beside its cards, as for the panel's own cards.
constexpr int windowMargin = 144;
constexpr int narrowest = 280;

const char* const hintText =
    "Wybierz dzień z oznaczeniem treningu. Kliknij sesję, aby otworzyć wyniki i tabelę strzałów.";
const char* const brokenScanText = "Nie udało się odczytać całej historii scen.";

// The notice is composed and kept in Polish; rebuild translates it on display, so it can follow a
// later change of language.
QString unreadableNotice(int count) {
    return QStringLiteral("Nie odczytano ") + QString::number(count) +
           QStringLiteral(" plików historii. Oryginały pozostają zachowane.");
}

// Moves each record into a shared constant, so that collectEntries can run on every rebuild and
// pass on pointers instead of whole records.
std::vector<std::shared_ptr<const SessionRecord>> sharedRecords(std::vector<SessionRecord> sessions) {
    std::vector<std::shared_ptr<const SessionRecord>> shared;
    for (SessionRecord& record : sessions) shared.push_back(std::make_shared<const SessionRecord>(std::move(record)));
    return shared;
}

// Gives an empty code when no localizations are found for the widget, which showLanguage compares
// like any other code.
QString languageOf(const QWidget* widget) {
    const AppLocalizations* localizations = AppLocalizations::maybeOf(widget);
    return localizations ? localizations->languageCode() : QString();
}

}  // namespace

SessionHistoryCard::SessionHistoryCard(std::vector<SessionRecord> sessions, std::function<void()> onExportCsv,
                                       std::function<void()> onExportReport, QWidget* parent)
    : RecordsCard(QStringLiteral("Historia treningów — kalendarz"), widest, parent),
      _onExportCsv(std::move(onExportCsv)),
      _onExportReport(std::move(onExportReport)),
      _refresh(new QToolButton(this)),
      _hint(app_theme::translatedText(QString::fromUtf8(hintText), 13, app_theme::onSurfaceMuted, this)),
      _notice(app_theme::plainTextLine(13, this, QFont::DemiBold)),
      _progress(new QProgressBar(this)),
      _calendarArea(new QWidget(this)),
      _exportRow(new QWidget(this)),
      _csv(makeButton(QStringLiteral("CSV"), ButtonLook::outlined, _exportRow)),
      _report(makeButton(QStringLiteral("RAPORT"), ButtonLook::outlined, _exportRow)) {
    setObjectName("session-history-card");
    _refresh->setObjectName("refresh-history");
    _refresh->setIcon(paintedIcon(PaintedIcon::refresh, QColor::fromRgba(app_theme::seed), 20));
    _refresh->setIconSize(QSize(20, 20));
    _refresh->setAutoRaise(true);
    _refresh->setCursor(Qt::PointingHandCursor);
    connect(_refresh, &QToolButton::clicked, this, [this] { _loadSceneSessions(); });
    addToTitleRow(_refresh);

    _notice->setObjectName("session-history-notice");
    app_theme::setTextColour(_notice, statistics::amber);
    _notice->hide();
    _progress->setObjectName("session-history-loading");
    // An empty range makes the bar a busy indicator, as the length of the scan is not known.
    _progress->setRange(0, 0);
    _progress->setTextVisible(false);
    _progress->setFixedHeight(4);

    _csv->setObjectName("export-history-csv");
    _report->setObjectName("export-history-report");
    // Either export callback may be empty; its button then does nothing.
    connect(_csv, &QPushButton::clicked, this, [this] {
        if (_onExportCsv) _onExportCsv();
    });
    connect(_report, &QPushButton::clicked, this, [this] {
        if (_onExportReport) _onExportReport();
    });
    auto* exportLine = new QHBoxLayout(_exportRow);
    exportLine->setContentsMargins(0, 0, 0, 0);
    exportLine->setSpacing(10);
    exportLine->addWidget(app_theme::translatedText(QStringLiteral("Eksport scen własnych (wszystkie dni):"), 13,
                                                    app_theme::onSurface, _exportRow),
                          1, Qt::AlignVCenter);
    exportLine->addWidget(_csv);
    exportLine->addWidget(_report);

    column()->addWidget(_hint);
    column()->addWidget(_notice);
    column()->addWidget(_progress);
    column()->addWidget(_calendarArea);
    column()->addWidget(_exportRow);

    // The calendar opens on the month of the newest home run; scene sessions
    // read later change its marks, not its month.
    _sessions = sharedRecords(std::move(sessions));
    // The entries have to exist before the calendar is made, because entryDays reads them to give
    // it its days.
    collectEntries();
    auto* calendar = new HistoryCalendarFilter(entryDays(), _state._selectedDay,
                                               [this](std::optional<CalendarDay> day) { selectDay(day); });
    // The plain widget is a placeholder for the content; the rebuild at the end of the constructor
    // puts the first list in its place.
    _calendarLayout = new HistoryCalendarLayout(calendar, new QWidget, historyCalendarTitle(this, _state._selectedDay),
                                                _calendarArea);
    auto* area = new QVBoxLayout(_calendarArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(_calendarLayout);

    followWindowWidth(this, windowMargin, widest, narrowest);
    followWindowSize(this, [this](QSize window) {
        // A window 800 high gives the area 440 pixels; one 1000 high would give 550 and is held to
        // 540.
        _calendarArea->setFixedHeight(std::min(int(calendarAreaShare * window.height()), calendarAreaTallest));
    });
    rebuild();
}

SessionHistoryCard::~SessionHistoryCard() = default;

void SessionHistoryCard::setSessions(std::vector<SessionRecord> sessions) {
    _sessions = sharedRecords(std::move(sessions));
    rebuild();
}

// Starts a scan unless one is running. _state._loading can't serve as the guard, because it is
// true from the start, before any scan; _scanning tells whether one is really under way. The scene
// sessions of the last scan stay in the list until the new result replaces them.
void SessionHistoryCard::_loadSceneSessions() {
    if (_scanning) return;
    _scanning = true;
    // Set here and not in showEvent, so that a scan started by a direct call also counts as the
    // first one.
    _scanStarted = true;
    _state._loading = true;
    rebuild();
    scanSceneHistories(this, storage_paths::documentsFolder(), [this](SceneHistoryScan scan) {
        _scanning = false;
        _state._sceneSessions = std::move(scan.sessions);
        _state._loading = false;
        // A broken scan takes precedence over a count of unreadable files, since one notice is
        // shown at a time. A scan with neither clears the notice of the scan before.
        if (scan.broken) {
            _state._sceneNotice = QString::fromUtf8(brokenScanText);
        } else if (scan.unreadable > 0) {
            _state._sceneNotice = unreadableNotice(scan.unreadable);
        } else {
            _state._sceneNotice.reset();
        }
        rebuild();
    });
}

void SessionHistoryCard::_openSession(const _CalendarSession& entry, std::function<void()> done) {
    // An entry with a record is a home run; any other entry is taken as a scene session. done goes
    // to whichever dialog opens.
    if (entry.record()) {
        showSceneSession(this, *entry.record(), std::move(done));
    } else {
        showArenaSession(this, entry.arenaSession(), std::move(done));
    }
}

// Returns copies in the order of _entries, so the list gets its entries newest first with or
// without a chosen day.
std::vector<_CalendarSession> SessionHistoryCard::shownEntries() const {
    if (!_state._selectedDay) return _entries;
    std::vector<_CalendarSession> shown;
    for (const _CalendarSession& entry : _entries) {
        if (entry.day() == *_state._selectedDay) shown.push_back(entry);
    }
    return shown;
}

// Null while the content is some other widget, such as the constructor's placeholder.
SessionHistoryList* SessionHistoryCard::list() const {
    return qobject_cast<SessionHistoryList*>(_calendarLayout->content());
}

void SessionHistoryCard::selectDay(std::optional<CalendarDay> day) {
    _state._selectedDay = day;
    rebuild();
}

QString SessionHistoryCard::emptyMessage() const {
    // Loading is tested first, so that the card does not claim there are no sessions while the
    // folders are still being read.
    if (_state._loading) return QStringLiteral("Wczytywanie historii…");
    if (!_state._selectedDay) return QStringLiteral("Brak zapisanych treningów.");
    return QStringLiteral("Brak treningów w wybranym dniu.");
}

void SessionHistoryCard::collectEntries() {
    // Home runs first, then scene sessions, each kind as it came; newest first, never merged.
    _entries.clear();
    for (const auto& record : _sessions) _entries.push_back(_CalendarSession::legacy(record));
    for (const auto& session : _state._sceneSessions) _entries.push_back(_CalendarSession::arena(session));
    // The sort is stable, so equal times keep the order of insertion. With a home run at 10:00 and
    // scene sessions at 10:00 and 11:00, the order is the 11:00 session, the home run, then the
    // 10:00 session.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const _CalendarSession& a, const _CalendarSession& b) { return a.time() > b.time(); });
}

// Gives one day for each entry, so a day with three entries comes three times. It reads all
// entries and not the shown ones, which keeps the marks of other days while one day is selected.
std::vector<CalendarDay> SessionHistoryCard::entryDays() const {
    std::vector<CalendarDay> days;
    for (const _CalendarSession& entry : _entries) days.push_back(entry.day());
    return days;
}

// Brings all widgets in line with _sessions and _state. collectEntries has to come first, because
// the calendar's days and the list are both taken from _entries. The list is made anew each time
// and not updated in place.
void SessionHistoryCard::rebuild() {
    _builtLanguage = languageOf(this);
    collectEntries();
    _calendarLayout->calendar()->setInputs(entryDays(), _state._selectedDay);
    _calendarLayout->setTitle(historyCalendarTitle(this, _state._selectedDay));
    _calendarLayout->setContent(new SessionHistoryList(shownEntries(), emptyMessage(), this,
                                                       [this](const _CalendarSession& entry) { _openSession(entry); }));
    _refresh->setEnabled(!_state._loading);
    _refresh->setToolTip(localizedLiteral(this, QStringLiteral("Odśwież historię")));
    _progress->setVisible(_state._loading);
    _notice->setText(displayedNativeStatus(this, _state._sceneNotice.value_or(QString())));
    _notice->setVisible(_state._sceneNotice.has_value());
    // Depends on the home's runs alone: scene sessions by themselves do not bring up the export
    // row.
    _exportRow->setVisible(!_sessions.empty());
    showTranslatedLabels({_csv, _report});
}

// The null test covers a call made before the constructor has built the calendar. The language
// test spares a rebuild, which would discard the present list, when the language is the same as at
// the last one.
void SessionHistoryCard::showLanguage() {
    if (_calendarLayout && languageOf(this) != _builtLanguage) rebuild();
}

void SessionHistoryCard::showEvent(QShowEvent* event) {
    RecordsCard::showEvent(event);
    // Reading the folders waits until the card is first seen; showing it again later does not
    // repeat the scan.
    if (!_scanStarted) _loadSceneSessions();
}

}  // namespace tarvona
