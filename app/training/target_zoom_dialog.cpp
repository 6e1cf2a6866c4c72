/*
 * Lets the user pick a target scale and save it. The slider, the step buttons and the reset button
 * all go through setScale, and showState copies the resulting state into the widgets. apply hands
 * the scale to the store: success finishes the dialog with that scale, while failure keeps it open
 * with a message for another try. During the save, _saving blocks changes, a second save and
 * Escape. showTargetZoom creates the dialog and opens it in the overlay.
 */
#include "app/training/target_zoom_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/painted_icons.h"
#include "app/ui/stepped_slider.h"
#include "app/training/target_zoom.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

constexpr int cardWidth = 360 + 2 * 22;
constexpr int iconPixels = 24;
constexpr int notePixels = 12;
// The range equals the one TargetZoomStore::normalize clamps to, and 20 divisions of it make steps
// of 0.05.
constexpr SliderScale zoomScale{0.5, 1.5, 20};

// Rounding matters, since 100 * 1.15 comes out just below 115 in a double and would be cut to 114.
QString percent(double scale) { return QString::number(clampRound<int>(100 * scale)) + QLatin1Char('%'); }

QToolButton* iconButton(PaintedIcon icon, const QString& polishTooltip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(paintedIcon(icon, QColor::fromRgba(app_theme::seed), iconPixels));
    button->setIconSize(QSize(iconPixels, iconPixels));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // The Polish source text is kept as a property and not set as the tooltip, so that showState
    // can translate it anew whenever the language changes.
    button->setProperty("polishTooltip", polishTooltip);
    return button;
}

}  // namespace

// The store must outlive the dialog, because apply saves through it. The starting scale is
// normalized, so the slider and the size line begin with a finite value in range.
TargetZoomDialog::TargetZoomDialog(TargetZoomStore& store, std::string sceneKey, double currentScale,
                                   bool qualification, QWidget* parent)
    : DialogCard(QStringLiteral("Przybliżenie celów"), cardWidth, parent),
      _store(store),
      _sceneKey(std::move(sceneKey)),
      _scale(TargetZoomStore::normalize(currentScale)) {
    setObjectName("TargetZoomDialog");
    _sizeLine = new QLabel();
    _sizeLine->setTextFormat(Qt::PlainText);
    _sizeLine->setFont(app_theme::pixelFont(16, QFont::Bold));
    column()->addWidget(_sizeLine);

    auto* row = new QHBoxLayout();
    row->setSpacing(4);
    _zoomOut = iconButton(PaintedIcon::zoomOut, QStringLiteral("Oddal"), this);
    _slider = new SteppedSlider(zoomScale);
    // The bubble uses the same function as the size line, so both show the same percentage.
    _slider->setBubbleText(percent);
    _zoomIn = iconButton(PaintedIcon::zoomIn, QStringLiteral("Przybliż"), this);
    // The buttons sit level with the track, below the room of the slider's bubble.
    row->addWidget(_zoomOut, 0, Qt::AlignBottom);
    row->addWidget(_slider, 1);
    row->addWidget(_zoomIn, 0, Qt::AlignBottom);
    column()->addLayout(row);

    auto* reset = button(QStringLiteral("Przywróć 100%"), ButtonLook::outlined, this);
    _reset = reset;
    column()->addWidget(reset, 0, Qt::AlignLeft);

    auto* note = new TrText(QStringLiteral(
        "Mniejszy cel — dalej. Większy — bliżej. To skala obrazu, nie odległość w metrach. Ustawienie zostanie "
        "zapamiętane dla tej sceny. Zastosowanie zmiany kończy bieżącą serię."));
    const QFont noteFont = app_theme::pixelFont(notePixels);
    note->setFont(noteFont);
    note->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
    column()->addWidget(note);
    if (qualification) {
        _qualificationNote = new TrText(QStringLiteral(
            "FBI: skala inna niż 100% oznacza trening ze zmienionym rozmiarem tarczy, poza standardowymi "
            "odległościami programu."));
        _qualificationNote->setObjectName("qualificationNote");
        _qualificationNote->setFont(noteFont);
        _qualificationNote->setTextColor(QColor::fromRgba(app_theme::seed));
        column()->addWidget(_qualificationNote);
    }
    _statusLine = new QLabel();
    _statusLine->setTextFormat(Qt::PlainText);
    _statusLine->setWordWrap(true);
    _statusLine->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(app_theme::error).name()));
    column()->addWidget(_statusLine);
    column()->addStretch(1);

    auto* cancel = button(QStringLiteral("Anuluj"), ButtonLook::text, this);
    auto* apply = button(QStringLiteral("Zastosuj"), ButtonLook::filled, this);
    _cancel = cancel;
    _apply = apply;
    actions()->addStretch(1);
    actions()->addWidget(cancel);
    actions()->addWidget(apply);

    connect(_zoomOut, &QToolButton::clicked, this, [this] { stepScale(-1); });
    connect(_zoomIn, &QToolButton::clicked, this, [this] { stepScale(1); });
    connect(_slider, &SteppedSlider::moved, this, &TargetZoomDialog::setScale);
    connect(reset, &QPushButton::clicked, this, [this] { setScale(1); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The overlay is looked up at the click, since the dialog is built before it is placed in
        // one.
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });
    connect(apply, &QPushButton::clicked, this, &TargetZoomDialog::apply);
    // This comes last because showState touches the controls and labels created above; it also
    // fills the lines that were left empty.
    showState();
}

void TargetZoomDialog::setScale(double scale) {
    // The scale must stay as it was handed to the store, since the completion reads _scale again
    // to give the caller its result.
    if (_saving) return;
    _scale = TargetZoomStore::normalize(scale);
    showState();
}

void TargetZoomDialog::stepScale(int positions) {
    // Adding 0.05 to a double drifts (0.95 + 0.05 is not 1); a position's value is exact.
    setScale(zoomScale.valueAt(zoomScale.positionOf(_scale) + positions));
}

// _status holds the source text and the label its translation, so the label is what gets returned.
QString TargetZoomDialog::statusText() const { return _status.isEmpty() ? QString() : _statusLine->text(); }

QString TargetZoomDialog::sizeLine() const { return _sizeLine->text(); }

void TargetZoomDialog::apply() {
    if (_saving) return;
    _saving = true;
    // A message from an earlier failed attempt goes away before the new one starts.
    _status.clear();
    showState();
    // The dialog may be destroyed before the save completes. The save itself still goes on, and
    // the callback then finds a null pointer and does nothing.
    const QPointer<TargetZoomDialog> self(this);
    _store.save(_sceneKey, _scale, [self](const WriteOutcome& outcome) {
        if (!self) return;
        if (outcome) {
            // _saving stays set on success, so the controls remain disabled while the overlay
            // finishes the dialog.
            if (DialogOverlay* overlay = dialogOverlayOf(self)) overlay->finish(self.data(), self->_scale);
            return;
        }
        // Clearing the flag before showState enables the controls again and gives the button its
        // usual label.
        self->_saving = false;
        self->_status = QString::fromUtf8(failureText);
        self->showState();
    });
}

// Writes the widgets from _scale, _status and _saving alone, so it can be called at any time and
// as often as needed. Every change of those fields after construction must be followed by a call,
// or the display stays behind.
void TargetZoomDialog::showState() {
    _sizeLine->setText(localizedLiteral(this, QStringLiteral("Rozmiar")) + QStringLiteral(": ") + percent(_scale));
    _slider->setRealValue(_scale);
    for (QWidget* control : std::initializer_list<QWidget*>{_zoomOut, _zoomIn, _slider, _reset, _cancel, _apply}) {
        control->setEnabled(!_saving);
    }
    setButtonLabel(_apply, _saving ? QStringLiteral("Zapisywanie…") : QStringLiteral("Zastosuj"));
    for (QAbstractButton* icon : {_zoomOut, _zoomIn}) {
        icon->setToolTip(localizedLiteral(this, icon->property("polishTooltip").toString()));
    }
    _statusLine->setText(localizedLiteral(this, _status));
    _statusLine->setVisible(!_status.isEmpty());
}

void TargetZoomDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape is accepted even during a save, so that it does not travel on to a parent widget
        // that might act on it.
        event->accept();
        if (_saving) return;
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
        return;
    }
    DialogCard::keyPressEvent(event);
}

bool TargetZoomDialog::event(QEvent* event) {
    // showTargetZoom creates the dialog without a parent, so the texts set in the constructor are
    // done again once it has its place and is shown.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) showState();
    return DialogCard::event(event);
}

void TargetZoomDialog::changeEvent(QEvent* event) {
    // Only source texts are stored, so showing the state again is enough to translate the size
    // line, tooltips and status.
    if (event->type() == QEvent::LanguageChange) showState();
    DialogCard::changeEvent(event);
}

TargetZoomDialog* showTargetZoom(QWidget* context, const std::string& sceneKey, TargetZoomStore& store,
                                 double currentScale, std::function<void(std::optional<double>)> done,
                                 bool qualification) {
    DialogOverlay* overlay = dialogOverlayOf(context);
    // Without an overlay nothing is created, and done is never called; the caller learns of it by
    // the null result.
    if (!overlay) return nullptr;
    auto* dialog = new TargetZoomDialog(store, sceneKey, currentScale, qualification);
    // Closing is left to the dialog, whose Escape handling and disabled buttons hold it open while
    // a save runs.
    overlay->open<double>(dialog, context, std::move(done), {.dismiss = DialogOverlay::Dismiss::onlyByDialog});
    return dialog;
}

}  // namespace tarvona
