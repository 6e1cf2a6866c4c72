/*
 * Shows one of two tabs in a shared column of labels, which is emptied and refilled whenever the
 * tab, the stored history or the language changes. The current run comes from a snapshot and stays
 * fixed, while the history is read anew at each refill. The footer is refreshed separately,
 * because the save state matters on both tabs. The widgets must all exist before the first refill,
 * so the constructor fills the lines and the footer last.
 */
#include "app/steel_arena/arena_statistics_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/l10n/session_translators.h"
#include "app/l10n/translated_literals.h"
#include "app/main/app_theme.h"
#include "app/main/dialog_overlay.h"
#include "app/steel_arena/arena_history.h"
#include "app/steel_arena/arena_model.h"

namespace tarvona {

namespace {

constexpr int cardWidth = 640;

QString shortDate(const LocalDateTime& at) {
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", at.year, at.month, at.day, at.hour, at.minute);
}

QLabel* resultLine(const QString& text, QWidget* parent, QRgb colour = app_theme::onSurface) {
    QLabel* label = app_theme::plainTextLine(15, parent);
    label->setText(text);
    app_theme::setTextColour(label, colour);
    return label;
}

}  // namespace

ArenaStatisticsDialog::ArenaStatisticsDialog(const ArenaModel& model, ArenaHistory& history, bool showHistory,
                                             QWidget* parent)
    : DialogCard(QStringLiteral("TIMER / STATYSTYKI"), cardWidth, parent),
      _history(history),
      _current(model.snapshot()),
      _historyShown(showHistory) {
    setObjectName(QStringLiteral("arena-statistics"));
    _close = DialogCard::button(QStringLiteral("Zamknij statystyki"), ButtonLook::text, this);
    // Closing goes through the overlay that holds the dialog; without one the click does nothing.
    connect(_close, &QPushButton::clicked, this, [this] {
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });
    header()->addWidget(_close);

    auto* tabs = new QHBoxLayout;
    _currentTab = DialogCard::button(QStringLiteral("BIEŻĄCA SERIA"), ButtonLook::outlined, this);
    _historyTab = DialogCard::button(QStringLiteral("HISTORIA TRENINGÓW"), ButtonLook::outlined, this);
    connect(_currentTab, &QPushButton::clicked, this, [this] { showTab(false); });
    connect(_historyTab, &QPushButton::clicked, this, [this] { showTab(true); });
    tabs->addWidget(_currentTab);
    tabs->addWidget(_historyTab);
    tabs->addStretch(1);
    column()->addLayout(tabs);
    _lines = new QVBoxLayout;
    _lines->setSpacing(8);
    column()->addLayout(_lines);

    _footer = app_theme::plainTextLine(13, this);
    app_theme::setTextColour(_footer, app_theme::onSurfaceMuted);
    actions()->addWidget(_footer, 1);
    _retry = DialogCard::button(QStringLiteral("PONÓW"), ButtonLook::outlined, this);
    // Only passes the request on. The footer and this button follow the history's changed signal,
    // not the click.
    connect(_retry, &QPushButton::clicked, this, [this] { _history.retry(); });
    actions()->addWidget(_retry);
    // With this as the context object, the connection ends when the dialog is destroyed, even
    // though the history lives on. The lines are rebuilt only on the history tab, since the
    // snapshot cannot change.
    connect(&history, &ArenaHistory::changed, this, [this] {
        showFooter();
        if (_historyShown) showLines();
    });
    showTab(showHistory);
    showFooter();
}

void ArenaStatisticsDialog::showTab(bool history) {
    // Must be set before showLines, which reads it to choose what to fill in.
    _historyShown = history;
    applyButtonLook(_currentTab, history ? ButtonLook::outlined : ButtonLook::filled);
    applyButtonLook(_historyTab, history ? ButtonLook::filled : ButtonLook::outlined);
    showLines();
}

void ArenaStatisticsDialog::showLines() {
    // takeAt hands over the layout item but not its widget, so both are deleted here, the widget
    // first because it is reached through the item. Deleting at once, not later, means no old
    // label remains on the card beside the new ones. The loop ends when takeAt returns null for an
    // empty layout.
    while (QLayoutItem* item = _lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!_historyShown) {
        _lines->addWidget(resultLine(displayedArenaSummary(this, _current), this));
        _lines->addWidget(resultLine(displayedArenaMode(this, _current), this, app_theme::onSurfaceMuted));
        return;
    }
    const auto sessions = _history.sessions();
    if (sessions.empty()) {
        _lines->addWidget(resultLine(localizedLiteral(this, QStringLiteral("Brak zapisanych wyników.")), this,
                                     app_theme::onSurfaceMuted));
        return;
    }
    // One label for each session, in the order the history returns them.
    for (const auto& session : sessions) {
        _lines->addWidget(resultLine(shortDate(session->startedAt()) + QStringLiteral("  •  ") +
                                         displayedArenaSummary(this, *session) + QStringLiteral("  •  ") +
                                         displayedArenaMode(this, *session),
                                     this));
    }
}

// An error takes precedence over a save in progress, and with neither the text is empty. The error
// string is itself looked up as a translatable literal. The retry button is visible only while
// there is an error.
void ArenaStatisticsDialog::showFooter() {
    const auto& error = _history.error();
    if (error) {
        _footer->setText(localizedLiteral(this, QString::fromStdString(*error)));
    } else {
        _footer->setText(_history.saving() ? localizedLiteral(this, QStringLiteral("Zapisywanie…")) : QString());
    }
    _retry->setVisible(error.has_value());
}

// Reads the labels themselves, so the result is the translated text on screen. Layout items that
// hold no label are skipped.
QStringList ArenaStatisticsDialog::lines() const {
    QStringList texts;
    for (int i = 0; i < _lines->count(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(_lines->itemAt(i)->widget())) texts.append(label->text());
    }
    return texts;
}

// Built before it lies in the window, the dialog shows its lines in the window's language once shown.
void ArenaStatisticsDialog::showEvent(QShowEvent* event) {
    DialogCard::showEvent(event);
    showLines();
    showFooter();
}

void ArenaStatisticsDialog::changeEvent(QEvent* event) {
    DialogCard::changeEvent(event);
    // These texts were translated when they were put together, so they have to be built again in
    // the new language.
    if (event->type() == QEvent::LanguageChange) {
        showLines();
        showFooter();
    }
}

}  // namespace tarvona
