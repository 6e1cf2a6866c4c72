// The page of one scene session (ArenaSessionDetails).
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

#include "app/l10n/number_rendering.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/session_translators.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/flow_layout.h"
#include "app/ui/plain_scroll_area.h"
#include "app/scene/metric_tile_view.h"
#include "app/scene/arena_statistics_view.h"
#include "app/scene/session_table_view.h"
#include "app/scene/split_strip_view.h"
#include "app/scene/statistics_colours.h"
#include "app/scene/shot_group_plot.h"
#include "engine/core/letter_case.h"

namespace tarvona {

namespace {

// Turns one unchanging session into a column of widgets whose texts are fixed in one language when
// they are made. The constructor and the later events all go through showInLanguageOfPlace, which
// calls build only if the language differs from the one last built. A build first discards the
// previous widgets through clear, then makes either the lone hint or the full scrolling page. The
// member pointers refer to widgets inside the current body, so they are valid only until the next
// build.
constexpr int minimumColumnWidth = 56;
constexpr const char* ringsNote =
    "Skupienie obejmuje strzały podczas pełnej ekspozycji (również poza pierścieniami). Ø = średnica tarczy. X "
    "dodatnie: prawo, Y dodatnie: dół. Rozrzut = odległość dwóch skrajnych strzałów; średnie oddalenie = jak daleko "
    "strzały leżą zwykle od środka grupy. Wartości względne, bez przeliczenia na mm.";
constexpr const char* splitNote =
    "Split = odstęp od poprzedniego strzału, także po pudle. Pierwszy strzał liczony od startu.";

// Scrolls its one child sideways and is as high as the child.
QScrollArea* sidewaysScroll(QWidget* child, QWidget* parent) {
    QScrollArea* scroll = plainScrollArea(child, Qt::Horizontal, parent);
    // The height is read once from the size hint, so the child must already hold its content when
    // it is passed in.
    scroll->setFixedHeight(child->sizeHint().height() + 12);
    return scroll;
}

TrText* note(const char* polish, QWidget* parent) {
    return app_theme::translatedText(QString::fromUtf8(polish), 12, app_theme::onSurfaceMuted, parent);
}

}  // namespace

ArenaSessionDetails::ArenaSessionDetails(std::shared_ptr<const ArenaSession> session, bool live, bool demonstration,
                                         QWidget* parent)
    : QWidget(parent),
      _session(std::move(session)),
      _live(live),
      _demonstration(demonstration),
      _layout(new QVBoxLayout(this)) {
    setObjectName("arena-session-details");
    _layout->setContentsMargins(0, 0, 0, 0);
    showInLanguageOfPlace();
}

// The remembered language starts unset, which equals no string, so the first call builds even
// where no localizations are found. Later calls with the same language return at once, which lets
// the event handlers call this freely and keeps the scroll position.
void ArenaSessionDetails::showInLanguageOfPlace() {
    const AppLocalizations* localizations = AppLocalizations::maybeOf(this);
    const QString language = localizations ? localizations->languageCode() : QString();
    if (_builtLanguage == language) return;
    // Recorded before building, so that a nested call during the build would return instead of
    // starting another.
    _builtLanguage = language;
    build();
}

// Deleting the body deletes every widget below it and takes it out of the layout. The other
// pointers are then reset because the getters promise nullptr for parts that are not shown, and
// the next build may not make the same parts. On the first build the body is null and the delete
// does nothing.
void ArenaSessionDetails::clear() {
    delete _body;
    _body = nullptr;
    _hint = nullptr;
    _heading = nullptr;
    _tiles = nullptr;
    _gameTable = nullptr;
    _sequence = nullptr;
    _group = nullptr;
    _strip = nullptr;
    _shotTable = nullptr;
    _scroll = nullptr;
}

void ArenaSessionDetails::build() {
    clear();
    const ArenaSession& session = *_session;
    if (!session.hasResults()) {
        _hint = app_theme::translatedText(QStringLiteral("Po pierwszym strzale zobaczysz czas i pełną listę splitów."),
                                          15, app_theme::onSurfaceMuted, this);
        _hint->setAlignment(Qt::AlignHCenter);
        auto* centre = new QWidget(this);
        auto* column = new QVBoxLayout(centre);
        column->addStretch(1);
        // Adding the hint to this layout moves it from the page to the centring widget, so clear
        // removes it along with the body.
        column->addWidget(_hint);
        column->addStretch(1);
        _body = centre;
        _layout->addWidget(_body);
        return;
    }

    // Has no parent until the scroll area takes it at the end. The literals are therefore looked
    // up with this, which has its place among the widgets, and not with the page.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 12, 12);
    column->setSpacing(14);

    _heading = app_theme::plainTextLine(14, page, QFont::Bold);
    _heading->setText(headingText());
    app_theme::setTextColour(_heading, statistics::amber);
    column->addWidget(_heading);

    _tiles = metricTiles(page);
    column->addWidget(_tiles);

    for (const auto& table : {encounterTable(session), stageTable(session)}) {
        if (table) column->addWidget(gameTable(*table, page));
    }
    if (const auto sequence = memorySequence(session)) {
        _sequence = app_theme::plainTextLine(15, page, QFont::DemiBold);
        _sequence->setText(localizedLiteral(this, QStringLiteral("SEKWENCJA")) + QStringLiteral(": ") +
                           QString::fromStdString(*sequence));
        app_theme::setTextColour(_sequence, app_theme::onSurface);
        column->addWidget(_sequence);
    }
    // The note on rings belongs to every precision session, the plot only to one with a non-empty
    // group.
    if (session.precision()) {
        if (!session.group().empty()) {
            _group = new ShotGroupView(_session, page);
            column->addWidget(_group, 0, Qt::AlignHCenter);
        }
        column->addWidget(note(ringsNote, page));
    }
    if (!session.splits().empty()) {
        _strip = new SplitStripView(splitBars(session));
        column->addWidget(sidewaysScroll(_strip, page));
    }
    column->addWidget(note(splitNote, page));

    const QString pointsWord = localizedLiteral(this, QStringLiteral("pkt"));
    std::vector<QString> header;
    for (const char* title : {"STRZAŁ", "OD STARTU", "SPLIT", "CEL", "WYNIK"}) {
        header.push_back(localizedLiteral(this, QString::fromUtf8(title)));
    }
    // The numbers pair up with the five titles above, and the cells of each row follow the same
    // order; a new column has to be added in all three.
    _shotTable = new SessionTableView(std::move(header), {1, 2, 2, 1, 1}, minimumColumnWidth, page);
    _shotTable->setObjectName("session-shot-table");
    std::vector<SessionTableView::Row> rows;
    rows.reserve(session.shots().size());
    for (const ArenaShot& shot : session.shots()) {
        SessionTableView::Row row;
        for (const std::string& cell : shotRowCells(shot, pointsWord.toStdString())) {
            row.cells.push_back(localizedLiteral(this, QString::fromStdString(cell)));
        }
        // A shot without a target is a miss.
        row.onTarget = shot.target.has_value();
        rows.push_back(std::move(row));
    }
    _shotTable->setRows(std::move(rows));
    column->addWidget(_shotTable);
    // Takes up spare height, so a short session stays at the top instead of spreading out.
    column->addStretch(1);

    // Named by the session, so that another session starts at the top.
    _scroll = plainScrollArea(page, Qt::Vertical, this);
    _scroll->setObjectName(QStringLiteral("session-") + QString::fromStdString(session.id()));
    _body = _scroll;
    _layout->addWidget(_body);
}

// Only the mode and the source are capitalised; the status keeps its own case. A demonstration
// reads "DEMO • MODE / SOURCE  •  status", and other runs start at the mode.
QString ArenaSessionDetails::headingText() const {
    const ArenaSession& session = *_session;
    QString status;
    // Only the live page words an active run as paused; an active session shown from elsewhere
    // gets the ordinary status text.
    if (_live && session.status() == "active") {
        status = speaksPolish(this) ? QStringLiteral("Seria w toku — pauza") : QStringLiteral("Run in progress — paused");
    } else {
        status = localizedLiteral(this, QString::fromStdString(sessionStatus(session)));
    }
    const auto capitals = [](const QString& text) { return QString::fromStdString(upperCaseText(text.toStdString())); };
    return (_demonstration ? QStringLiteral("DEMO • ") : QString()) + capitals(displayedArenaMode(this, session)) +
           QStringLiteral(" / ") + capitals(displayedArenaSource(this, session)) + QStringLiteral("  •  ") + status;
}

QWidget* ArenaSessionDetails::metricTiles(QWidget* parent) {
    auto* tiles = new QWidget(parent);
    tiles->setObjectName("metric-tiles");
    auto* flow = new FlowLayout(tiles, 10, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    for (const MetricTile& tile : tarvona::metricTiles(*_session)) {
        const QString value = QString::fromStdString(tile.value);
        // A value marked as translated is looked up as a literal; other values only have their
        // numbers rendered for the language.
        flow->addWidget(new MetricTileView(localizedLiteral(this, QString::fromStdString(tile.label)),
                                           tile.translatedValue ? localizedLiteral(this, value)
                                                                : shownNumbers(this, value),
                                           tiles));
    }
    return tiles;
}

// The cell kinds are given per column, so cellTexts must have an entry for every cell index in a
// row.
QWidget* ArenaSessionDetails::gameTable(const SessionTable& table, QWidget* parent) {
    std::vector<QString> header;
    for (const std::string& title : table.columns) header.push_back(localizedLiteral(this, QString::fromStdString(title)));
    std::vector<SessionTableView::Row> rows;
    for (const auto& cells : table.rows) {
        SessionTableView::Row row;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const QString cell = QString::fromStdString(cells[i]);
            // Each kind adds exactly one cell; a kind left without a case would add none and shift
            // the rest of the row to the left.
            switch (table.cellTexts[i]) {
                case CellText::asGiven: row.cells.push_back(shownNumbers(this, cell)); break;
                case CellText::literal: row.cells.push_back(localizedLiteral(this, cell)); break;
                case CellText::literalParts: {
                    // The parts are separate literals, so "A / B" is split, A and B are translated
                    // on their own, and the result is joined with the same separator.
                    QStringList parts = cell.split(QStringLiteral(" / "));
                    for (QString& part : parts) part = localizedLiteral(this, part);
                    row.cells.push_back(parts.join(QStringLiteral(" / ")));
                    break;
                }
                case CellText::reactiveStatus: row.cells.push_back(displayedReactiveStatus(this, cell)); break;
            }
        }
        rows.push_back(std::move(row));
    }
    _gameTable = new SessionTableView(std::move(header), std::vector<int>(table.columns.size(), 1), 120);
    _gameTable->setObjectName("session-game-table");
    // Must come before the scroll wrapper, which fixes its height from the table's size hint.
    _gameTable->setRows(std::move(rows));
    return sidewaysScroll(_gameTable, parent);
}

// Reads the texts back from the tile widgets, so the result is in the language shown. It relies on
// each tile holding its label before its value; a tile without exactly two labels is left out, and
// a page showing just the hint gives an empty list.
std::vector<std::pair<QString, QString>> ArenaSessionDetails::shownTiles() const {
    std::vector<std::pair<QString, QString>> shown;
    if (!_tiles) return shown;
    for (auto* tile : _tiles->findChildren<QFrame*>("metric-tile", Qt::FindDirectChildrenOnly)) {
        const auto labels = tile->findChildren<QLabel*>();
        if (labels.size() == 2) shown.emplace_back(labels[0]->text(), labels[1]->text());
    }
    return shown;
}

bool ArenaSessionDetails::event(QEvent* event) {
    // The page may be built before it has a parent, and its place decides the language, so it is
    // checked again on entering a parent and on being shown.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showInLanguageOfPlace();
    return QWidget::event(event);
}

void ArenaSessionDetails::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showInLanguageOfPlace();
    QWidget::changeEvent(event);
}

}  // namespace tarvona
