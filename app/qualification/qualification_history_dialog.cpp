/*
 * Shows the stored runs of the course as a scrolling list and opens a run's report on a click. The
 * dialog reads the sessions from the shared history and builds one self-painted row for each, or a
 * single note when there are none. Each change signal from the history leads back to the same
 * rebuild, which drops the old rows and reads everything again. Rows share ownership of their
 * session, so a row can still be painted or clicked after the history has changed.
 */
#include "app/qualification/qualification_history_dialog.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/l10n/tr_text.h"
#include "app/qualification/core/qualification_screen_texts.h"
#include "app/qualification/qualification_report.h"
#include "app/scene/arena_history.h"
#include "app/ui/app_theme.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/painted_icons.h"
#include "app/ui/plain_scroll_area.h"

namespace tarvona {

namespace {

constexpr int scrollGutter = 14;  // the card's gutter at the right of its column
constexpr int cardPadding = 22;
constexpr int chevron = 20;

// The length is passed along, so a null byte inside the text does not cut it short.
QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

// Both lines of text are made once here, so painting only elides them. The session must not be
// null, as it is dereferenced at once. The title becomes the button's own text.
QualificationHistoryRow::QualificationHistoryRow(std::shared_ptr<const ArenaSession> session, QWidget* parent)
    : QAbstractButton(parent), _session(std::move(session)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setText(fromUtf8(qualificationHistoryTitle(*_session)));
    _subtitle = fromUtf8(qualificationHistorySubtitle(*_session));
}

void QualificationHistoryRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(app_theme::surfaceHigh), 1));
    // The fill is a faint white that gets stronger, alpha 18 instead of 8, while the row is
    // pressed or under the mouse.
    painter.setBrush(QColor(255, 255, 255, isDown() || underMouse() ? 18 : 8));
    // The half pixels centre the 1 px outline on whole pixels; the further 2 px above and below
    // separate neighbouring rows.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 2.5, -0.5, -2.5), 10, 10);
    const int left = 16;
    // In a 640 px row the text gets 576 px and ends at 592, while the chevron starts at 606. A
    // very narrow row gets 0 instead of a negative width.
    const int room = std::max(0, width() - left - chevron - 28);
    // Texts from the history file: drawn as plain text, elided.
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
    drawPaintedIcon(painter, PaintedIcon::chevronRight, width() - chevron - 14, (height() - chevron) / 2.0, chevron,
                    QColor::fromRgba(app_theme::seed));
}

// The card is 650 + 2 * 22 + 14 = 708 px wide, so the list keeps its full content width inside the
// padding and gutter.
QualificationHistoryDialog::QualificationHistoryDialog(std::shared_ptr<ArenaHistory> history, QWidget* parent)
    : DialogCard(QStringLiteral("Historia • FBI Qualification 2019"), contentWidth + 2 * cardPadding + scrollGutter,
                 parent),
      _history(std::move(history)),
      _content(new QWidget()),
      _list(new QVBoxLayout(_content)) {
    setObjectName(QStringLiteral("qualification-history"));
    _list->setContentsMargins(0, 0, 10, 0);
    _list->setSpacing(6);
    QScrollArea* scroll = plainScrollArea(_content, Qt::Vertical, this);
    scroll->setFixedSize(contentWidth, contentHeight);
    column()->addWidget(scroll);

    actions()->addStretch(1);
    auto* close = button(QStringLiteral("Zamknij"), ButtonLook::text, this);
    close->setObjectName(QStringLiteral("qualification-history-close"));
    // The overlay is looked up at the click, because the dialog may be created without a parent
    // and placed in an overlay only later.
    connect(close, &QPushButton::clicked, this, [this] {
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });
    actions()->addWidget(close);
    _close = close;

    // Queued: a change can come from the screen's last save while the window goes down.
    connect(_history.get(), &ArenaHistory::changed, this, &QualificationHistoryDialog::showSessions,
            Qt::QueuedConnection);
    // The signal reports later changes only, so the first filling is a direct call.
    showSessions();
}

// Rebuilds the list from scratch. It can run while a report opened from a row is showing, so rows
// are released through deleteLater and not destroyed on the spot.
void QualificationHistoryDialog::showSessions() {
    // takeAt hands over the layout item but not its widget, so the two are released separately; a
    // stretch has no widget and only its item is deleted.
    while (QLayoutItem* item = _list->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, and until then the old row would still be drawn
            // among the new ones.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Both members point at widgets now due for deletion, so they are cleared before anything can
    // read them.
    _rows.clear();
    _empty = nullptr;
    const std::vector<ArenaHistory::SessionPointer> sessions = _history->sessions();
    if (sessions.empty()) {
        _empty = app_theme::translatedText(QStringLiteral("Brak zapisanych przebiegów."), 15,
                                           app_theme::onSurfaceMuted, _content);
        _empty->setAlignment(Qt::AlignHCenter);
        // Equal stretches above and below keep the note in the middle of the height.
        _list->addStretch(1);
        _list->addWidget(_empty);
        _list->addStretch(1);
        return;
    }
    for (const ArenaHistory::SessionPointer& session : sessions) {
        auto* row = new QualificationHistoryRow(session, _content);
        connect(row, &QAbstractButton::clicked, this, [this, row] {
            // Above this dialog, without the confirmation.
            showQualificationReport(this, row->session());
        });
        _list->addWidget(row);
        _rows.push_back(row);
    }
    // Takes up the spare height so that a few rows stay at the top: three rows with their gaps
    // need only 204 of the 450 px.
    _list->addStretch(1);
}

QualificationHistoryDialog* showQualificationHistory(QWidget* context, std::shared_ptr<ArenaHistory> history,
                                                     std::function<void()> closed) {
    // The overlay is found before the dialog is created, so on failure there is nothing to free
    // and closed is not called.
    DialogOverlay* overlay = dialogOverlayOf(context);
    if (!overlay) return nullptr;
    auto* dialog = new QualificationHistoryDialog(std::move(history));
    overlay->open(dialog, std::move(closed));
    return dialog;
}

}  // namespace tarvona
