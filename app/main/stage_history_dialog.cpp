/*
 * Lists the stored runs of a stage as a scrolling column of buttons that paint themselves, each
 * holding its own copy of a record. The constructor builds the widgets but leaves the header
 * without text; showTexts() fills in what depends on the language, on a change of parent, on show
 * and on a language change. Pressing an entry opens its result with showSceneSession(), and the
 * close button asks the overlay around the dialog to close it.
 */
#include "app/main/stage_history_dialog.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/l10n/number_rendering.h"
#include "app/l10n/translated_literals.h"
#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/stage/core/session_summary.h"
#include "app/ui/dialog_overlay.h"
#include "app/main/displayed_stage_texts.h"
#include "app/ui/elided_label.h"
#include "app/ui/painted_icons.h"
#include "app/scene/scene_session_dialog.h"
#include "app/ui/dialog_header.h"

namespace tarvona {

namespace {

constexpr int padding = 22;
// Fixed, because paintEvent() places its two lines at set heights: the title at 10..32 and the
// subtitle at 33..53.
constexpr int entryHeight = 64;
constexpr int chevron = 20;

}  // namespace

// One stored run: its scenario over its finishing time, shots, time and status.
class StageHistoryDialog::Entry : public QAbstractButton {
public:
    Entry(const SessionRecord& record, QWidget* parent) : QAbstractButton(parent), _record(record) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFixedHeight(entryHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setText(QString::fromStdString(record.scenarioName));
        showSubtitle();
    }
    const SessionRecord& record() const { return _record; }
    const QString& subtitle() const { return _subtitle; }
    // Builds the line from the record each time, since its words follow the language: twelve shots
    // read "12 strzałów" in Polish and "12 shots" otherwise.
    void showSubtitle() {
        const bool polish = speaksPolish(this);
        _subtitle = QString::fromStdString(sessionFinishedText(_record)) + QStringLiteral(" · ") +
                    QString::number(_record.shots.size()) + QLatin1Char(' ') +
                    (polish ? QStringLiteral("strzałów") : QStringLiteral("shots")) + QStringLiteral(" · ") +
                    shownDecimal(this, _record.totalTime, 2) + QStringLiteral(" s · ") +
                    localizedLiteral(this, QString::fromStdString(_record.statusLabel()));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half pixels put the 1 px outline on pixel centres, which keeps it sharp with
        // antialiasing; 2 px stay free above and below.
        const QRectF box = QRectF(rect()).adjusted(0.5, 2.5, -0.5, -2.5);
        painter.setPen(QPen(QColor::fromRgba(app_theme::surfaceHigh), 1));
        painter.setBrush(QColor(255, 255, 255, isDown() || underMouse() ? 18 : 8));
        painter.drawRoundedRect(box, 10, 10);
        const int left = 16;
        // 28 is 14 px right of the chevron and 14 px between it and the text. At a width of 600
        // the text has 536 px and ends at 552; the chevron starts at 566.
        const int room = std::max(0, width() - left - chevron - 28);
        const QFont titleFont = app_theme::pixelFont(font(), 15, QFont::Bold);
        painter.setFont(titleFont);
        painter.setPen(QColor::fromRgba(app_theme::onSurface));
        painter.drawText(QRect(left, 10, room, 22), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetrics(titleFont).elidedText(text(), Qt::ElideRight, room));
        const QFont subtitleFont = app_theme::pixelFont(font(), 13);
        painter.setFont(subtitleFont);
        painter.setPen(QColor::fromRgba(app_theme::onSurfaceMuted));
        painter.drawText(QRect(left, 33, room, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetrics(subtitleFont).elidedText(_subtitle, Qt::ElideRight, room));
        drawPaintedIcon(painter, PaintedIcon::chevronRight, width() - chevron - 14, (height() - chevron) / 2.0,
                        chevron, QColor::fromRgba(app_theme::seed));
    }

private:
    SessionRecord _record;
    QString _subtitle;
};

StageHistoryDialog::StageHistoryDialog(StageConfiguration stage, std::vector<SessionRecord> records, QWidget* parent)
    : QFrame(parent),
      _stage(std::move(stage)),
      _records(std::move(records)),
      _header(new ElidedLabel({}, this)),
      _close(makeDialogCloseButton(this)) {
    setObjectName("stage-history-dialog");
    setMaximumSize(widest, tallest);
    _header->setFont(dialogTitleFont());
    _header->setTextColor(QColor::fromRgba(app_theme::onSurface));
    _close->setObjectName("close-history");
    // Without an overlay around the dialog the button does nothing.
    connect(_close, &QToolButton::clicked, this, [this] {
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });


    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(14);
    column->addLayout(dialogHeaderRow(dialogHeaderIcon(PaintedIcon::history, this), _header, _close));
    if (_records.empty()) {
        _empty = app_theme::translatedText(QStringLiteral("Brak zapisanych sesji"), 15, app_theme::onSurfaceMuted, this);
        column->addWidget(_empty);
    }

    auto* list = new QWidget();
    auto* entries = new QVBoxLayout(list);
    entries->setContentsMargins(0, 0, 10, 0);
    entries->setSpacing(6);
    for (const SessionRecord& record : _records) {
        auto* entry = new Entry(record, list);
        entries->addWidget(entry);
        // Kept in the order of the records, so entry(index) answers for the record of that index.
        _entries.push_back(entry);
        connect(entry, &QAbstractButton::clicked, this, [this, entry] { showSceneSession(this, entry->record()); });
    }
    // Takes up the spare height, so that a few entries stay together at the top.
    entries->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list);
    // The list follows the viewport's width, so long titles are cut with an ellipsis instead of
    // needing the horizontal bar, which is off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->verticalScrollBar()->setStyleSheet(app_theme::thinScrollBarStyle(app_theme::onSurfaceMuted));
    // With neither the viewport nor the list filling its background, the card drawn by
    // paintEvent() shows behind the entries.
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);  // setWidget turned it on
    column->addWidget(scroll, 1);
}

QString StageHistoryDialog::headerText() const { return _header->text(); }

// at() throws std::out_of_range for a bad index; -1 turns into a huge unsigned value and throws
// too.
QAbstractButton* StageHistoryDialog::entry(int index) const { return _entries.at(std::size_t(index)); }

QString StageHistoryDialog::entrySubtitle(int index) const { return _entries.at(std::size_t(index))->subtitle(); }

void StageHistoryDialog::showTexts() {
    _header->setText(localizedLiteral(this, QStringLiteral("HISTORIA")) + QStringLiteral(" • ") +
                     displayedStageName(this, _stage));
    _close->setToolTip(localizedLiteral(this, QStringLiteral("Zamknij")));
    // The test below reads the name stored in the record, not the shown title, so it still holds
    // after an earlier call replaced the title.
    for (Entry* entry : _entries) {
        // A run of this stage is titled by the stage's shown name.
        if (entry->record().scenarioName == _stage.name) entry->setText(displayedStageName(this, _stage));
        entry->showSubtitle();
    }
}

bool StageHistoryDialog::event(QEvent* event) {
    // The text lookups take this widget, so the texts are made again when it gets a new parent,
    // and once more on show.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return QFrame::event(event);
}

void StageHistoryDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QFrame::changeEvent(event);
}

void StageHistoryDialog::paintEvent(QPaintEvent*) {
    // Drawn in place of QFrame's own frame, whose paintEvent() is not called.
    app_theme::paintCard(this, QColor::fromRgba(app_theme::surface), 16, QColor::fromRgba(app_theme::surfaceHigh));
}

}  // namespace tarvona
