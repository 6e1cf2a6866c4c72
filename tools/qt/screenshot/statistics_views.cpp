// The statistics of the animated scenes over whatever is shown, from the
// tool's own records: a steel arena run of eight shots as the current run, and
// a history of sessions of several games over a few days of December 2026
// (the plates, a rings target with its group, a challenge with its stages and a
// walk with its encounters), written into the picture's own home.

#include <QCoreApplication>
#include <QObject>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/main/arena_session_dialog.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/tarvona_system_app.h"
#include "app/scene/arena_history.h"
#include "app/scene/arena_model.h"
#include "app/scene/arena_statistics_view.h"
#include "app/ui/collapsible_section.h"
#include "app/training/history_calendar.h"
#include "app/training/history_calendar_layout.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// What the dialogs of the picture are opened with; the root owns it and
// deletes it after the dialogs.
struct StatisticsRecords : QObject {
    using QObject::QObject;
    ArenaModel model;
    // Null until records() sets it, which is why the destructor checks it.
    std::shared_ptr<ArenaHistory> history;
    ~StatisticsRecords() override {
        // Disposed of explicitly, since dropping this pointer would not end the history while
        // another owner still holds it.
        if (history) history->dispose();
    }
};

ArenaShot shot(int number, double time, std::optional<int> target, double previous) {
    // The first shot has no split, and its previous time is ignored. A second shot at 1.78 after
    // one at 1.21 gets 0.57.
    return {.number = number,
            .time = time,
            .split = number > 1 ? std::optional(time - previous) : std::nullopt,
            .target = target,
            .source = "laser"};
}

// Shots at the given times; every time at or below zero is a miss.
std::vector<ArenaShot> shotsAt(const std::vector<double>& times) {
    std::vector<ArenaShot> shots;
    double previous = 0;
    int target = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double time = std::abs(times[i]);
        // The counter moves only on a hit, so a miss uses up no target, and the seventh hit is
        // back at target 0. For 1.21, 1.78, -2.31, 2.9 the third shot is a miss at 2.31 and the
        // fourth hits target 2.
        shots.push_back(shot(int(i) + 1, time, times[i] > 0 ? std::optional(target++ % 6) : std::nullopt, previous));
        // A miss counts as the previous shot too: the split of a shot at 2.9 after a miss at 2.31
        // is 0.59.
        previous = time;
    }
    return shots;
}

// The ids double as file names and as values of --history-session, so they must be unique and fit
// for a file name. The sessions are not in order of date.
std::vector<ArenaSession> seededSessions() {
    std::vector<ArenaSession> sessions;
    // Seven shots with one miss make six hits, just the goal. The duration runs on past the last
    // shot at 5.05.
    sessions.emplace_back(ArenaSession::Fields{.id = "plates_morning",
                                               .sceneName = "Steel Arena",
                                               .scoringMode = "hit",
                                               .goalCount = 6,
                                               .startedAt = {2026, 12, 14, 9, 12, 40},
                                               .status = "complete",
                                               .duration = 5.84,
                                               .shots = shotsAt({1.21, 1.78, -2.31, 2.9, 3.52, 4.4, 5.05})});
    // Falls on the same day as plates_morning, so one day of the calendar holds two sessions. It
    // stops at two hits of six, in keeping with its interrupted status.
    sessions.emplace_back(ArenaSession::Fields{.id = "plates_evening",
                                               .sceneName = "Steel Arena",
                                               .scoringMode = "hit",
                                               .goalCount = 6,
                                               .startedAt = {2026, 12, 14, 19, 3, 7},
                                               .moving = true,
                                               .status = "interrupted",
                                               .duration = 3.4,
                                               .shots = shotsAt({1.6, -2.4, 3.1})});
    std::vector<ArenaShot> rings = shotsAt({1.4, 2.3, 3.1, 3.95, 4.7});
    // Positions and points are matched to the shots by index, so all three lists need the same
    // length. The points fall with the distance from the origin: about 0.14 and 0.19 give 9, 0.23
    // gives 8, 0.40 gives 7 and 1.42 gives 0.
    const double positions[][2] = {{0.12, -0.08}, {0.22, 0.05}, {-0.05, 0.18}, {0.31, 0.26}, {0.9, -1.1}};
    const int points[] = {9, 8, 9, 7, 0};
    for (std::size_t i = 0; i < rings.size(); ++i) {
        rings[i].x = positions[i][0];
        rings[i].y = positions[i][1];
        rings[i].points = points[i];
        // shotsAt made this shot a hit because its time is positive; the target is cleared so that
        // it agrees with its 0 points.
        if (i == 4) rings[i].target.reset();
    }
    sessions.emplace_back(ArenaSession::Fields{.id = "precision_rings",
                                               .sceneName = "Precision Lab",
                                               .modeLabel = "Ekspozycja 3 s / 5 strzałów",
                                               .scoringMode = "rings",
                                               .goalCount = 5,
                                               .startedAt = {2026, 12, 16, 17, 45, 2},
                                               .status = "complete",
                                               .duration = 6.2,
                                               .shots = rings});
    std::vector<ArenaShot> cascade = shotsAt({0.9, 1.6, 2.2, -2.9, 3.5, 4.3});
    for (ArenaShot& s : cascade) {
        // Five hits at 5 points make 25, which the stages below must add up to; the miss is given
        // no points.
        if (s.target) s.points = 5;
    }
    // The stages repeat the shots in sum: 3 + 3 shots, 3 + 2 hits, 15 + 10 points, and 2.2 + 2.1 s
    // reach the last shot at 4.3. The second stage has no goal, so both forms of the entry occur.
    const Json stages = Json::array({Json{{"name", "Stanowisko 1"}, {"duration", 2.2}, {"shots", 3}, {"hits", 3},
                                          {"goal", 3}, {"points", 15}},
                                     Json{{"name", "Stanowisko 2"}, {"duration", 2.1}, {"shots", 3}, {"hits", 2},
                                          {"points", 10}}});
    sessions.emplace_back(ArenaSession::Fields{.sessionSettings = Json{{"challenge", "cascade"}, {"stages", stages}},
                                               .id = "cascade_challenge",
                                               .sceneName = "Steel Cascade",
                                               .modeLabel = "3 rund / przerwa 2 s",
                                               .scoringMode = "challenge",
                                               .goalCount = 6,
                                               .startedAt = {2026, 12, 9, 11, 20, 0},
                                               .status = "complete",
                                               .duration = 4.6,
                                               .shots = cascade});
    // The third time is negative, so walk[2] is a miss and gets no reaction time below.
    std::vector<ArenaShot> walk = shotsAt({3.2, 7.9, -11.4, 12.0});
    walk[0].reactionTime = 0.74;
    walk[1].reactionTime = 0.58;
    walk[3].reactionTime = 0.91;
    // In the first two encounters the reaction is the hit time less the time of birth: 3.2 - 2.46
    // = 0.74 and 7.9 - 7.32 = 0.58. The third has neither hitAt nor reaction, as for a figure that
    // was not hit.
    const Json encounters = Json::array(
        {Json{{"number", 1}, {"actor", "mężczyzna"}, {"cover", "krzak"}, {"born", 2.46}, {"hitAt", 3.2}, {"reaction", 0.74}},
         Json{{"number", 2}, {"actor", "kobieta"}, {"cover", "drzewo"}, {"born", 7.32}, {"hitAt", 7.9}, {"reaction", 0.58}},
         Json{{"number", 3}, {"actor", "mężczyzna"}, {"cover", "drzewo"}, {"born", 10.8}}});
    sessions.emplace_back(
        ArenaSession::Fields{.sessionSettings = Json{{"encounters", encounters}, {"distance", 412.0}},
                             .id = "forest_walk",
                             .sceneName = "Forest Patrol",
                             .modeLabel = "Przejście / limit: 40 strzałów",
                             .scoringMode = "patrol",
                             .goalCount = 3,
                             .startedAt = {2026, 12, 3, 8, 2, 55},
                             .status = "complete",
                             .duration = 14.2,
                             .shots = walk});
    return sessions;
}

// The records of the picture: the seeded sessions written into the home and read back.
StatisticsRecords& records(ScreenshotContext& context) {
    const QString name = QStringLiteral("statistics-records");
    // A later call finds the object by its name and returns it, so the files are written and
    // loaded once per root. The cast is dynamic_cast because the struct has no Q_OBJECT, which
    // qobject_cast needs.
    if (auto* existing = dynamic_cast<StatisticsRecords*>(context.root.findChild<QObject*>(name))) return *existing;
    const std::filesystem::path folder = ArenaHistory::localDirectory();
    // Does nothing if the folder is there already; other failures throw.
    std::filesystem::create_directories(folder);
    for (const ArenaSession& session : seededSessions()) {
        // The stream is a temporary that closes at the end of the statement, so each file is
        // flushed before the history reads the folder.
        std::ofstream(folder / (session.id() + ".json")) << prettyJson(session.toJson());
    }
    // The root is the parent from the start, so the object is not leaked if a later step throws.
    auto& made = *new StatisticsRecords(&context.root);
    made.setObjectName(name);
    made.history = ArenaHistory::local();
    bool loaded = false;
    made.history->load([&loaded] { loaded = true; });
    // Loading reports back through the callback, so events are pumped until it comes. The history
    // must also say that it is loaded; the callback alone is not enough.
    if (!context.pumpUntil([&loaded] { return loaded; }) || !made.history->loaded()) {
        throw ScreenshotFailure("the seeded history did not load");
    }
    made.model.demonstration = false;
    // Neither this id nor the start date matches a seeded session, so the current run stays
    // distinct from the history.
    made.model.sessionId = "current_run";
    made.model.startedAt = {2026, 12, 17, 18, 30, 0};
    made.model.clock = 5.9;
    // Eight shots with one miss make seven hits, so the last one falls on target 0 again. The
    // clock of 5.9 lies after the last shot at 5.36.
    made.model.shots = shotsAt({1.32, 1.9, 2.41, -3.02, 3.55, 4.1, 4.7, 5.36});
    return made;
}

std::optional<CalendarDay> dayOption(const ScreenshotContext& context) {
    const auto text = context.option("history-day");
    // A missing option is a valid answer and gives no day, while a text that cannot be read as a
    // date stops the picture.
    if (!text) return std::nullopt;
    // The reader is given a full date and time, so midnight is appended: 2026-12-14 becomes
    // 2026-12-14T00:00:00.
    const auto read = readDateTimeText(*text + "T00:00:00");
    if (!read) throw ScreenshotFailure("--history-day takes a date YYYY-MM-DD, not \"" + *text + "\"");
    return historyDay(read->dateTime);
}

DialogOverlay& overlayOf(ScreenshotContext& context) {
    // The pointer is checked here once, so callers can work with a reference.
    if (!context.root.dialogs()) throw ScreenshotFailure("the root has no dialog layer");
    return *context.root.dialogs();
}

ArenaStatisticsDialog& openStatistics(ScreenshotContext& context, bool history) {
    // The records come first, as the dialog is built on references to their model and history.
    // They belong to the root, not to this function, so they are still there after it returns.
    StatisticsRecords& made = records(context);
    auto* dialog = new ArenaStatisticsDialog(made.model, *made.history, history);
    // The overlay takes the dialog over; the reference returned below is good only while the
    // dialog exists.
    overlayOf(context).open(dialog, {}, {.inset_px = ArenaStatisticsDialog::windowMargin});
    // Lets the events queued by the opening run before the caller works on the dialog.
    QCoreApplication::processEvents();
    return *dialog;
}

// The history tab with the day and session of the options; the folded calendar open.
void openHistory(ScreenshotContext& context) {
    ArenaHistoryPage& page = *openStatistics(context, true).historyPage();
    if (const auto day = dayOption(context)) page.selectDay(day);
    // Applied after the day, so a session named in the options is the last choice made. Without
    // the option no session is selected here; unlike arena-session, this view has no default.
    if (const auto id = context.option("history-session")) page.selectSession(*id);
    QCoreApplication::processEvents();
    // Asked only after the events have run, so that the layout reflects the selections. Without a
    // calendar layout or a fold there is nothing to expand.
    if (HistoryCalendarLayout* layout = page.calendarLayout(); layout && layout->fold()) {
        layout->fold()->setExpanded(true);
    }
}

const ScreenshotOptionRegistrar dayOptionRegistrar("history-day", true,
                                                   "the day chosen in the calendar of --dialog arena-history, "
                                                   "YYYY-MM-DD");
const ScreenshotOptionRegistrar sessionOptionRegistrar(
    "history-session", true,
    "the session chosen in --dialog arena-history or shown by --dialog arena-session: plates_morning, "
    "plates_evening, precision_rings (default of arena-session), cascade_challenge or forest_walk");

const ScreenshotRegistrar currentRun(ScreenshotKind::dialog, "arena-statistics",
                                     "the statistics of a scene on its current run: a steel arena run of eight shots",
                                     [](ScreenshotContext& context) { openStatistics(context, false); });

const ScreenshotRegistrar historyTab(ScreenshotKind::dialog, "arena-history",
                                     "the statistics of a scene on its history: calendar, totals, sessions and the "
                                     "chosen session (--history-day, --history-session)",
                                     [](ScreenshotContext& context) { openHistory(context); });

// An unknown id ends in a failure, since the loop returns at the first match and the throw is
// reached only when nothing matched.
const ScreenshotRegistrar sessionDetails(
    ScreenshotKind::dialog, "arena-session",
    "one stored scene session as the records open it (--history-session, the rings session by default)",
    [](ScreenshotContext& context) {
        // The session is taken from the loaded history and not from seededSessions, so what the
        // dialog shows has been through the file and back.
        StatisticsRecords& made = records(context);
        const std::string id = context.option("history-session").value_or("precision_rings");
        for (const auto& session : made.history->sessions()) {
            if (session->id() != id) continue;
            showArenaSession(&context.root, session);
            QCoreApplication::processEvents();
            return;
        }
        throw ScreenshotFailure("no seeded session \"" + id + "\"");
    });

}  // namespace
}  // namespace tarvona
