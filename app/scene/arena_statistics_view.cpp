// The statistics dialog of the animated scenes (ArenaStatisticsDialog); its
// pages are in arena_statistics_view_details.cpp and _history.cpp.
#include "app/scene/arena_statistics_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/painted_icons.h"
#include "app/ui/dialog_header.h"
#include "app/ui/segmented_buttons.h"
#include "app/scene/arena_history.h"
#include "app/scene/arena_model.h"

namespace tarvona {

namespace {

// Puts the current run and the history on two stacked pages, with tabs above them and one footer
// line below. The run is copied from the model once, at construction, while the history is held by
// reference and keeps reporting changes. Tab clicks go through showTab, which moves the tab mark
// and the page together. Whatever can alter the footer, be it the history, the language or the
// dialog's place among the widgets, ends in showFooter, which works the whole line out again from
// the history's present state.
constexpr int padding = 20;
const QString currentKey = QStringLiteral("current");
const QString historyKey = QStringLiteral("history");
constexpr const char* autoSaveText = "Automatyczny zapis strzałów treningowych • pokaz DEMO nie jest zapisywany";

}  // namespace

// The model is used only while constructing: its snapshot goes into a shared session and its
// demonstration flag is copied, so a later reset or mode change does not reach the open page. Both
// pages are created without a parent and get one when the stack takes them in the body.
ArenaStatisticsDialog::ArenaStatisticsDialog(const ArenaModel& model, ArenaHistory& history, bool showHistory,
                                             QWidget* parent)
    : QFrame(parent),
      _history(history),
      _close(makeDialogCloseButton(this)),
      _tabs(new SegmentedButtons(this)),
      _pages(new QStackedWidget(this)),
      _current(new ArenaSessionDetails(std::make_shared<ArenaSession>(model.snapshot()), true, model.demonstration)),
      _historyPage(new ArenaHistoryPage(history)),
      _footerIcon(new QLabel(this)),
      _footer(app_theme::plainTextLine(13, this)),
      _retry(makeButton(QStringLiteral("PONÓW"), ButtonLook::outlined, this)) {
    setObjectName("arena-statistics");
    _close->setObjectName("close-statistics");
    // The overlay is looked up at the click, not stored; a dialog shown outside an overlay ignores
    // the button.
    connect(_close, &QToolButton::clicked, this, [this] {
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });
    auto* title = app_theme::translatedText(QStringLiteral("TIMER / STATYSTYKI"), 20, app_theme::onSurface, this);
    title->setFont(dialogTitleFont());
    QHBoxLayout* header = dialogHeaderRow(dialogHeaderIcon(PaintedIcon::stopwatch, this), title, _close);

    _tabs->addSegment(currentKey, QStringLiteral("BIEŻĄCA SERIA"));
    _tabs->addSegment(historyKey, QStringLiteral("HISTORIA TRENINGÓW"));
    connect(_tabs, &SegmentedButtons::chosen, this, [this](const QString& key) { showTab(key == historyKey); });
    _pages->addWidget(_current);
    _pages->addWidget(_historyPage);

    _footer->setObjectName("statistics-footer");
    app_theme::setTextColour(_footer, app_theme::onSurfaceMuted);
    _retry->setObjectName("retry-history");
    connect(_retry, &QPushButton::clicked, this, [this] { _history.retry(); });
    auto* footer = new QHBoxLayout;
    footer->setSpacing(10);
    footer->addWidget(_footerIcon);
    footer->addWidget(_footer, 1);
    footer->addWidget(_retry);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(14);
    column->addLayout(header);
    column->addWidget(_tabs, 0, Qt::AlignLeft);
    column->addWidget(_pages, 1);
    column->addLayout(footer);

    // With this as the context object, the connection ends with the dialog, although the history
    // lives on.
    connect(&history, &ArenaHistory::changed, this, [this] { showFooter(); });
    showTab(showHistory);
    showFooter();
}

bool ArenaStatisticsDialog::historyShown() const { return _pages->currentWidget() == _historyPage; }

void ArenaStatisticsDialog::showTab(bool history) {
    _tabs->setSelected(history ? historyKey : currentKey);
    // The two pages have different pointer types, so one is cast to give the conditional a common
    // type.
    _pages->setCurrentWidget(history ? static_cast<QWidget*>(_historyPage) : _current);
}

// An error outranks a save in progress, and the retry button is visible just as long as the error
// stands.
void ArenaStatisticsDialog::showFooter() {
    const auto& error = _history.error();
    QString polish;
    if (error) {
        // The error is treated as a Polish literal like the fixed texts, so it passes through the
        // same translation below.
        polish = QString::fromStdString(*error);
    } else {
        polish = _history.saving() ? QStringLiteral("Zapisywanie…") : QString::fromUtf8(autoSaveText);
    }
    _footer->setText(localizedLiteral(this, polish));
    app_theme::setTextColour(_footer, error ? app_theme::error : app_theme::onSurfaceMuted);
    const PaintedIcon icon = error ? PaintedIcon::warning : PaintedIcon::save;
    _footerIcon->setPixmap(paintedIcon(icon, QColor::fromRgba(error ? app_theme::error : app_theme::onSurfaceMuted), 18)
                               .pixmap(18, 18));
    _retry->setVisible(error.has_value());
    _close->setToolTip(localizedLiteral(this, QStringLiteral("Zamknij statystyki")));
    showTranslatedLabels({_retry});
}

QString ArenaStatisticsDialog::footerText() const { return _footer->text(); }

QSize ArenaStatisticsDialog::sizeHint() const {
    // Without a parent a height of 800 is assumed. The share is cut to whole pixels: a parent 720
    // high gives 633.6, hence 633.
    const int windowHeight = parentWidget() ? parentWidget()->height() : 800;
    return {widest, int(windowHeight * heightShare)};
}

bool ArenaStatisticsDialog::event(QEvent* event) {
    // The language depends on the widget's place, so a new parent can change it without any
    // LanguageChange event.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showFooter();
    return QFrame::event(event);
}

void ArenaStatisticsDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showFooter();
    QFrame::changeEvent(event);
}

void ArenaStatisticsDialog::paintEvent(QPaintEvent*) {
    app_theme::paintCard(this, QColor::fromRgba(app_theme::surface), 16, QColor::fromRgba(app_theme::surfaceHigh));
}

}  // namespace tarvona
