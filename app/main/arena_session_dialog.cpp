/*
 * Puts a header row over the details view of one session and opens the result in the overlay that
 * belongs to a context widget. Closing goes back through the overlay, looked up from the dialog
 * itself at the moment of the click, so the dialog keeps no pointer to it. The title is fixed at
 * construction, while the tooltip waits for the events that place or translate the dialog.
 */
#include "app/main/arena_session_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/elided_label.h"
#include "app/ui/dialog_header.h"
#include "app/scene/arena_statistics_view.h"

namespace tarvona {

namespace {

constexpr int padding = 20;

}  // namespace

// The session must not be null: its name is read at once for the title.
ArenaSessionDialog::ArenaSessionDialog(std::shared_ptr<const ArenaSession> session, QWidget* parent)
    : QFrame(parent),
      _title(new ElidedLabel(QString::fromStdString(session->sceneName()), this)),
      _close(makeDialogCloseButton(this)),
      _details(new ArenaSessionDetails(session, false, false, this)) {
    setObjectName("arena-session-dialog");
    _title->setFont(dialogTitleFont());
    _title->setTextColor(QColor::fromRgba(app_theme::onSurface));
    _close->setObjectName("close-session-details");
    connect(_close, &QToolButton::clicked, this, [this] {
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(14);
    column->addLayout(dialogHeaderRow(dialogHeaderIcon(PaintedIcon::stopwatch, this), _title, _close));
    column->addWidget(_details, 1);
}

QString ArenaSessionDialog::titleText() const { return _title->text(); }

QSize ArenaSessionDialog::sizeHint() const {
    // Without a parent 800 pixels are assumed, which gives a height of 680.
    const int windowHeight = parentWidget() ? parentWidget()->height() : 800;
    return {widest, int(windowHeight * heightShare)};
}

bool ArenaSessionDialog::event(QEvent* event) {
    // showArenaSession builds the dialog without a parent, so the tooltip's language can only be
    // settled once it has been placed.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show ||
        event->type() == QEvent::LanguageChange) {
        _close->setToolTip(localizedLiteral(this, QStringLiteral("Zamknij szczegóły")));
    }
    return QFrame::event(event);
}

void ArenaSessionDialog::paintEvent(QPaintEvent*) {
    app_theme::paintCard(this, QColor::fromRgba(app_theme::background), 16, QColor::fromRgba(app_theme::surfaceHigh));
}

ArenaSessionDialog* showArenaSession(QWidget* context, std::shared_ptr<const ArenaSession> session,
                                     std::function<void()> done) {
    DialogOverlay* overlay = dialogOverlayOf(context);
    // With no overlay nothing opens, yet done still runs, before the return, so a caller waiting
    // for the end is not left hanging. Callers must expect a null result.
    if (!overlay) {
        if (done) done();
        return nullptr;
    }
    auto* dialog = new ArenaSessionDialog(std::move(session));
    overlay->open(dialog, std::move(done));
    return dialog;
}

}  // namespace tarvona
