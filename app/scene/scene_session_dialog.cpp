#include "app/scene/scene_session_dialog.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/l10n/translated_literals.h"
#include "app/training/shooter_name_text.h"
#include "app/ui/app_theme.h"
#include "app/stage/core/session_summary.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/elided_label.h"
#include "app/ui/painted_icons.h"

namespace tarvona {

namespace {

constexpr int padding = 22;
constexpr int closeIcon = 22;
// The column titles; "#" is the same in every language.
const char* const columnTitles[] = {"#", "Czas", "Split", "Cel", "Strefa", "Punkty"};

QString colour(QRgb value) { return QColor::fromRgba(value).name(QColor::HexArgb); }

QString tableStyle() {
    return QStringLiteral(
               "QTableWidget { background: %1; color: %2; gridline-color: %3; border: 1px solid %3;"
               " border-radius: 8px; }"
               "QHeaderView { background: %4; }"
               "QHeaderView::section { background: %4; color: %5; border: none; border-bottom: 1px solid %3;"
               " padding: 6px 10px; font-weight: 700; }"
               "QTableCornerButton::section { background: %4; border: none; }")
        .arg(colour(app_theme::background), colour(app_theme::onSurface), colour(app_theme::surfaceHigh),
             colour(app_theme::surface), colour(app_theme::seed));
}

}  // namespace

QToolButton* makeDialogCloseButton(QWidget* parent) {
    auto* close = new QToolButton(parent);
    close->setIcon(paintedIcon(PaintedIcon::close, QColor::fromRgba(app_theme::onSurface), closeIcon));
    close->setIconSize(QSize(closeIcon, closeIcon));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(localizedLiteral(parent, QStringLiteral("Zamknij")));
    return close;
}

SceneSessionDialog::SceneSessionDialog(SessionRecord record, QWidget* parent)
    : QFrame(parent),
      _record(std::move(record)),
      _title(new ElidedLabel(QString::fromStdString(_record.scenarioName), this)),
      _shooter(new ElidedLabel(QString(), this)),
      _close(makeDialogCloseButton(this)),
      _totals(app_theme::plainTextLine(16, this, QFont::Bold)),
      _splits(app_theme::plainTextLine(14, this)),
      _table(new QTableWidget(int(_record.shots.size()), 6, this)) {
    setObjectName("scene-session-dialog");
    setMaximumSize(widest, tallest);
    _title->setFont(app_theme::pixelFont(_title->font(), 20, QFont::Bold));
    _title->setTextColor(QColor::fromRgba(app_theme::onSurface));
    _shooter->setFont(app_theme::pixelFont(_shooter->font(), 14));
    _shooter->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
    _close->setObjectName("close-session");
    connect(_close, &QToolButton::clicked, this, [this] {
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });
    app_theme::setTextColour(_totals, app_theme::onSurface);
    app_theme::setTextColour(_splits, app_theme::onSurfaceMuted);

    const SessionSummary summary = sessionSummary(_record, false);
    for (int row = 0; row < int(summary.rows.size()); ++row) {
        const SessionSummary::Row& cells = summary.rows[std::size_t(row)];
        int column = 0;
        for (const std::string* cell : {&cells.number, &cells.time, &cells.split, &cells.target, &cells.zone,
                                        &cells.points}) {
            auto* item = new QTableWidgetItem(QString::fromStdString(*cell));
            item->setFlags(Qt::ItemIsEnabled);
            _table->setItem(row, column++, item);
        }
    }
    _table->setObjectName("session-shots");
    _table->setStyleSheet(tableStyle());
    _table->setFont(app_theme::pixelFont(_table->font(), 14));
    _table->verticalHeader()->hide();
    _table->setSelectionMode(QAbstractItemView::NoSelection);
    _table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _table->setFocusPolicy(Qt::NoFocus);
    _table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    _table->verticalScrollBar()->setStyleSheet(app_theme::thinScrollBarStyle(app_theme::onSurfaceMuted));
    // The columns share the width; below their least width the table scrolls sideways.
    _table->horizontalHeader()->setMinimumSectionSize(88);
    _table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    _table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _table->verticalHeader()->setDefaultSectionSize(32);

    auto* names = new QVBoxLayout();
    names->setSpacing(2);
    names->addWidget(_title);
    names->addWidget(_shooter);
    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    header->addLayout(names, 1);
    header->addWidget(_close, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(12);
    column->addLayout(header);
    column->addWidget(_totals);
    column->addWidget(_splits);
    column->addSpacing(4);
    column->addWidget(_table, 1);
    showTexts();
}

QString SceneSessionDialog::titleText() const { return _title->text(); }
QString SceneSessionDialog::shooterText() const { return _shooter->text(); }
QString SceneSessionDialog::totalsLine() const { return _totals->text(); }
QString SceneSessionDialog::splitsLine() const { return _splits->text(); }

void SceneSessionDialog::showTexts() {
    const SessionSummary summary = sessionSummary(_record, !speaksPolish(this));
    _shooter->setText(displayedShooterName(this, _record.shooterName));
    _totals->setText(QString::fromStdString(summary.totals));
    _splits->setText(QString::fromStdString(summary.splits));
    _close->setToolTip(localizedLiteral(this, QStringLiteral("Zamknij")));
    QStringList titles;
    for (const char* title : columnTitles) titles << localizedLiteral(this, QString::fromUtf8(title));
    _table->setHorizontalHeaderLabels(titles);
}

bool SceneSessionDialog::event(QEvent* event) {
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
        if (done) done();
        return nullptr;
    }
    auto* dialog = new SceneSessionDialog(record);
    overlay->open(dialog, std::move(done));
    return dialog;
}

}  // namespace tarvona
