/*
 * Shows one recorded session as a card: title, shooter and finish time, summary tiles and a
 * scrolling table of shots. The constructor builds the widgets mostly without text, and showTexts
 * fills them from the kept record. It runs again whenever the dialog changes parent, is shown or
 * the language changes, so each text that depends on the language has to be set there.
 * showSceneSession puts the dialog into the overlay found from a widget, and the close button asks
 * the overlay around the dialog to close it.
 */
#include "app/scene/scene_session_dialog.h"

#include <QEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/l10n/number_rendering.h"
#include "app/l10n/translated_literals.h"
#include "app/scene/metric_tile_view.h"
#include "app/scene/session_table_view.h"
#include "app/stage/core/session_summary.h"
#include "app/training/shooter_name_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/dialog_header.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/elided_label.h"
#include "app/ui/flow_layout.h"
#include "app/ui/plain_scroll_area.h"

namespace tarvona {

namespace {

constexpr int padding = 22;
constexpr int minimumColumnWidth = 64;
// The column titles, as the arena's statistics name them.
const char* const columnTitles[] = {"STRZAŁ", "OD STARTU", "SPLIT", "CEL", "PUNKTY", "STREFA"};

}  // namespace

SceneSessionDialog::SceneSessionDialog(SessionRecord record, QWidget* parent)
    : QFrame(parent),
      _record(std::move(record)),
      _title(new ElidedLabel(QString::fromStdString(_record.scenarioName), this)),
      _subtitle(new ElidedLabel(QString(), this)),
      _close(makeDialogCloseButton(this)),
      _tileArea(new QWidget(this)),
      _table(new SessionTableView({}, std::vector<int>(std::size(columnTitles), 1), minimumColumnWidth)) {
    setObjectName("scene-session-dialog");
    setMaximumSize(widest, tallest);
    _title->setFont(dialogTitleFont());
    _title->setTextColor(QColor::fromRgba(app_theme::onSurface));
    _subtitle->setFont(app_theme::pixelFont(_subtitle->font(), 14));
    _subtitle->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
    _close->setObjectName("close-session");
    connect(_close, &QToolButton::clicked, this, [this] {
        // Looked up at the click and not in the constructor, because showSceneSession builds the
        // dialog without a parent, before it is in an overlay.
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });

    auto* tileFlow = new FlowLayout(_tileArea, 10, 10);
    tileFlow->setContentsMargins(0, 0, 0, 0);
    // The number of tiles is settled here once. showTexts computes the summary again and indexes
    // it by this count, so the summary of an unchanged record must keep its number of tiles.
    for (std::size_t i = 0; i < sessionSummary(_record).tiles.size(); ++i) {
        _tiles.push_back(new MetricTileView(QString(), QString(), _tileArea));
        tileFlow->addWidget(_tiles.back());
    }
    _table->setObjectName("session-shots");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(12);
    column->addLayout(dialogHeaderRow(dialogHeaderIcon(PaintedIcon::stopwatch, this), _title, _close));
    column->addWidget(_subtitle);
    column->addWidget(_tileArea);
    column->addSpacing(4);
    _tableScroll = plainScrollArea(_table, Qt::Vertical | Qt::Horizontal, this);
    column->addWidget(_tableScroll, 1);
    // Comes last: it writes into the tiles, the close button and the table, which all have to
    // exist by now.
    showTexts();
}

QSize SceneSessionDialog::sizeHint() const {
    // The layout's hint with the tiles wrapped at the dialog's width and the whole
    // table instead of its scroll area's small hint.
    const int inner = widest - 2 * padding;
    // Takes the two small hints out of the layout's height and puts the real heights in. With a
    // layout hint of 300, tiles 80 but 120 when wrapped, a scroll area of 100 and a table of 400,
    // this gives 300 - 80 + 120 - 100 + 400 + 4 = 644.
    const int height = layout()->sizeHint().height() - _tileArea->sizeHint().height() +
                       _tileArea->heightForWidth(inner) - _tableScroll->sizeHint().height() +
                       _table->sizeHint().height() + 4;
    // A longer table is cut off at tallest and scrolls inside its area.
    return {widest, std::min(tallest, height)};
}

QString SceneSessionDialog::titleText() const { return _title->text(); }
QString SceneSessionDialog::subtitleText() const { return _subtitle->text(); }

// Derives everything from the record and replaces what was shown, so it can run any number of
// times. The title is left alone: it is the scenario's name as recorded and is not translated.
void SceneSessionDialog::showTexts() {
    const SessionSummary summary = sessionSummary(_record);
    _subtitle->setText(displayedShooterName(this, _record.shooterName) + QStringLiteral(" · ") +
                       QString::fromStdString(sessionFinishedText(_record)));
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const SessionSummary::Tile& tile = summary.tiles[i];
        // The label is looked up as a translatable text, while the value only has its numbers
        // rendered.
        _tiles[i]->setTexts(localizedLiteral(this, QString::fromStdString(tile.label)),
                            shownNumbers(this, QString::fromStdString(tile.value)));
    }
    _close->setToolTip(localizedLiteral(this, QStringLiteral("Zamknij")));
    std::vector<QString> titles;
    for (const char* title : columnTitles) titles.push_back(localizedLiteral(this, QString::fromUtf8(title)));
    _table->setHeader(std::move(titles));
    std::vector<SessionTableView::Row> rows;
    for (const SessionSummary::Row& cells : summary.rows) {
        SessionTableView::Row row;
        // The cells follow the order of columnTitles: these five, then the zone as the sixth. A
        // new column needs a title and a cell at the same position.
        for (const std::string* cell : {&cells.number, &cells.time, &cells.split, &cells.target, &cells.points}) {
            row.cells.push_back(shownNumbers(this, QString::fromStdString(*cell)));
        }
        // The zone is a word and not a number, so it is translated like the titles.
        row.cells.push_back(localizedLiteral(this, QString::fromStdString(cells.zone)));
        row.onTarget = cells.hit;
        rows.push_back(std::move(row));
    }
    _table->setRows(std::move(rows));
}

bool SceneSessionDialog::event(QEvent* event) {
    // The texts are looked up with this widget as their context, and the constructor may have run
    // before it had a parent, so they are set again once it has its place.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return QFrame::event(event);
}

void SceneSessionDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QFrame::changeEvent(event);
}

void SceneSessionDialog::paintEvent(QPaintEvent*) {
    app_theme::paintCard(this, QColor::fromRgba(app_theme::surface), 16, QColor::fromRgba(app_theme::surfaceHigh));
}

SceneSessionDialog* showSceneSession(QWidget* context, const SessionRecord& record, std::function<void()> done) {
    DialogOverlay* overlay = dialogOverlayOf(context);
    if (!overlay) {
        // Without an overlay nothing opens, so done runs at once and a caller that waits for it
        // still goes on; the result is then null.
        if (done) done();
        return nullptr;
    }
    auto* dialog = new SceneSessionDialog(record);
    overlay->open(dialog, std::move(done));
    return dialog;
}

}  // namespace tarvona
