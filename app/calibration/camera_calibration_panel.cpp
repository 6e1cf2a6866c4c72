/*
 * Builds the calibration card and keeps its labels, field and buttons in step with the calibration
 * engine. A click becomes a call on the engine, with the width text and the lens choice read at
 * that moment. The engine answers through its changed signal, which runs refresh, and refresh sets
 * the card again from the engine's present state. Manual picking goes the other way: the engine
 * calls the function made by picker, which opens a dialog and hands the clicked points back.
 * Reading the width and wording the accuracy line are free functions that need no panel.
 */
#include "app/calibration/camera_calibration_panel.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/calibration/manual_points_dialog.h"
#include "app/l10n/core/number_form.h"
#include "app/l10n/english_rendering.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/flow_layout.h"
#include "app/ui/painted_icons.h"
#include "app/ui/switch_row.h"
#include "app/ui/window_width.h"

namespace tarvona {

using app_theme::pixelFont;
using app_theme::translatedText;

namespace {

constexpr QRgb cardColour = 0xFF10191F;
// Together with widestCard this sets the card's width: a window 800 wide gives 752, and from 1108
// upwards the card stays at 1060.
constexpr int windowMargin = 48;
constexpr int widestCard = 1060;
constexpr int widthFieldWidth = 330;
constexpr int titlePixels = 21;
constexpr int bodyPixels = 14;
constexpr int hintPixels = 12;
constexpr int iconPixels = 18;


}  // namespace

std::optional<double> pictureWidthCentimeters(const QString& text) {
    QString number = text;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double width = number.trimmed().toDouble(&ok);
    // The conversion accepts words such as "inf" and "nan", so ok alone is not enough. Zero and
    // negative widths end here too.
    if (!ok || !std::isfinite(width) || !(width > 0)) return std::nullopt;
    return width;
}

QString accuracyLine(const CalibrationError& error, bool english) {
    // Both pixel figures and the centimetre figure go through this one helper, so the number
    // format follows the same language as the words around it.
    const auto decimal = [english](double value, int decimals) {
        return QString::fromStdString(l10n::localDecimalText(value, decimals, english));
    };
    QString line = (english ? QStringLiteral("Average error") : QStringLiteral("Błąd średni")) + QStringLiteral(": ") +
                   decimal(error.meanPixels, 1) + QStringLiteral(" px • ") +
                   (english ? QStringLiteral("maximum") : QStringLiteral("maksymalny")) + QStringLiteral(": ") +
                   decimal(error.maxPixels, 1) + QStringLiteral(" px");
    if (error.meanCentimeters) {
        line += QStringLiteral(" • ") + (english ? QStringLiteral("average") : QStringLiteral("średnio")) +
                QStringLiteral(" ") + decimal(*error.meanCentimeters, 2) + QStringLiteral(" cm");
    }
    return line;
}

// The engine is one shared instance held by reference, so several panels would show the same run.
// The closing refresh touches nearly all the widgets, so each of them must exist before it is
// called.
CameraCalibrationPanel::CameraCalibrationPanel(QWidget* parent)
    : QFrame(parent), _engine(CameraCalibration::instance()) {
    setObjectName("CameraCalibrationPanel");
    const QRgb muted = app_theme::onSurfaceMuted;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 20);
    column->setSpacing(12);

    auto* title = new TrText(QStringLiteral("Kalibracja położenia ekranu"), this);
    title->setFont(pixelFont(title->font(), titlePixels, QFont::Bold));
    column->addWidget(title);
    column->addWidget(translatedText(
        QStringLiteral("Ustaw kamerę nieruchomo, tak aby widziała cały ekran. Program odczyta 9 znaczników QR i "
                       "sprawdzi położenie na 9 nowych punktach. Po kalibracji analizuje czerwony impuls tylko w "
                       "obrysie ekranu. Podczas pomiaru nie ruszaj kamerą."),
        bodyPixels, muted, this));

    // This line and the accuracy line start without text; refresh fills them from the engine.
    _status = app_theme::plainTextLine(bodyPixels, this);
    _status->setObjectName("calibrationStatus");
    _accuracy = app_theme::plainTextLine(bodyPixels, this);
    _accuracy->setObjectName("calibrationAccuracy");
    _accuracy->setFont(pixelFont(_accuracy->font(), bodyPixels, QFont::DemiBold));
    column->addWidget(_status);
    column->addWidget(_accuracy);
    _lensAdvice = makeButton(QStringLiteral("WŁĄCZ KOREKCJĘ I POWTÓRZ"), ButtonLook::outlined, this);
    _lensAdvice->setObjectName("lensAdviceButton");
    column->addWidget(_lensAdvice, 0, Qt::AlignLeft);

    // The width field with its label above and its hint below.
    auto* widthBox = new QWidget(this);
    // Fixed so that the field and its hints keep their size while the card follows the window.
    widthBox->setFixedWidth(widthFieldWidth);
    auto* widthColumn = new QVBoxLayout(widthBox);
    widthColumn->setContentsMargins(0, 4, 0, 0);
    widthColumn->setSpacing(4);
    widthColumn->addWidget(translatedText(QStringLiteral("Szerokość obrazu na ścianie (cm)"), hintPixels, muted,
                                          widthBox));
    _widthField = new QLineEdit(widthBox);
    _widthField->setObjectName("pictureWidthField");
    _widthField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The third colour serves both the border and disabled text, and the fourth both the selection
    // and the border of the focused field.
    _widthField->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 6px;"
                       " padding: 6px 8px; selection-background-color: %4; }"
                       "QLineEdit:focus { border-color: %4; }"
                       "QLineEdit:disabled { color: %3; }")
            .arg(QColor::fromRgba(app_theme::surfaceHigh).name(), QColor::fromRgba(app_theme::onSurface).name(),
                 QColor::fromRgba(app_theme::onSurfaceMuted).name(), QColor::fromRgba(app_theme::seed).name()));
    widthColumn->addWidget(_widthField);
    widthColumn->addWidget(translatedText(QStringLiteral("Opcjonalnie — do pokazania błędu w cm"), hintPixels, muted,
                                          widthBox));
    column->addWidget(widthBox);

    _lensSwitch = new SwitchRow(QStringLiteral("Korekcja obiektywu szerokokątnego"),
                                QStringLiteral("Korekcja radialna dla obecnego ustawienia. Po zmianie kamery, "
                                               "obiektywu lub projekcji skalibruj ponownie."),
                                this);
    _lensSwitch->setChecked(_lensCorrection);
    // The member holds the choice and the switch only displays it: refresh writes the member back
    // into the switch, so the member has to be updated first.
    connect(_lensSwitch, &SwitchRow::clicked, this, [this](bool on) {
        _lensCorrection = on;
        refresh();
    });
    column->addWidget(_lensSwitch);

    auto* buttons = new QWidget(this);
    auto* flow = new FlowLayout(buttons, 10, 8);
    _calibrate = makeButton(QStringLiteral("KALIBRUJ"), ButtonLook::filled, buttons);
    _calibrate->setIcon(paintedIcon(PaintedIcon::focus, QColor::fromRgba(app_theme::onPrimary), iconPixels));
    _calibrate->setIconSize(QSize(iconPixels, iconPixels));
    _recheck = makeButton(QStringLiteral("SPRAWDŹ ZAPISANY PROFIL"), ButtonLook::outlined, buttons);
    _test = makeButton(QStringLiteral("TEST TRAFIEŃ NA EKRANIE"), ButtonLook::outlined, buttons);
    _manual = makeButton(QStringLiteral("RĘCZNE WSKAZANIE PUNKTÓW"), ButtonLook::text, buttons);
    for (QPushButton* button : {_calibrate, _recheck, _test, _manual}) flow->addWidget(button);
    column->addWidget(buttons);

    _cancel = makeButton(QStringLiteral("Przerwij"), ButtonLook::text, this);
    column->addWidget(_cancel, 0, Qt::AlignLeft);

    column->addWidget(translatedText(
        QStringLiteral("Zmiana rozmiaru okna lub kamery unieważnia kalibrację. Po fizycznym poruszeniu kamery użyj "
                       "„Sprawdź zapisany profil”."),
        hintPixels, muted, this));

    // The calls are not awaited: their progress and outcome arrive as notifications.
    connect(_calibrate, &QPushButton::clicked, this,
            [this] { _engine.calibrate({}, widthCm(), CalibrateOptions{.lens = _lensCorrection}); });
    // An empty picker asks for automatic measuring. With reuse the engine skips the fitting board,
    // takes the stored mapping and only checks it on the second board.
    connect(_recheck, &QPushButton::clicked, this,
            [this] { _engine.calibrate({}, widthCm(), CalibrateOptions{.reuse = true}); });
    connect(_test, &QPushButton::clicked, this, [this] { _engine.toggleTest(); });
    // Passing a picker makes the engine use manual picking for both boards, so the user is asked
    // to click the points twice, once for the fit and once for the check.
    connect(_manual, &QPushButton::clicked, this,
            [this] { _engine.calibrate(picker(), widthCm(), CalibrateOptions{.lens = _lensCorrection}); });
    connect(_lensAdvice, &QPushButton::clicked, this, [this] {
        // Stored before the run starts, because the notifications of that run lead to refresh,
        // which sets the switch from this member.
        _lensCorrection = true;
        _engine.calibrate({}, widthCm(), CalibrateOptions{.lens = true});
    });
    connect(_cancel, &QPushButton::clicked, this, [this] { _engine.cancel(); });
    // The only link back from the engine; progress, success, failure and the test mode all arrive
    // through it.
    connect(&_engine, &CameraCalibration::changed, this, &CameraCalibrationPanel::refresh);

    followWindowWidth(this, windowMargin, widestCard);
    // The signal reports later changes only, so the first state has to be fetched here.
    refresh();
}

// Parsed anew on each call, so a run gets the text as it stands at the click. An unreadable width
// gives no value, and the calibration starts without one.
std::optional<double> CameraCalibrationPanel::widthCm() const { return pictureWidthCentimeters(_widthField->text()); }

// Reads the engine and changes only the card's widgets, so it may run at any time and any number
// of times: after a signal, on showing, or on a change of language.
void CameraCalibrationPanel::refresh() {
    const bool calibrating = _engine.calibrating();
    _status->setText(displayedNativeStatus(this, _engine.statusText()));
    const auto& error = _engine.lastError();
    // With no result the text is emptied as well as hidden, so old figures do not linger in the
    // label.
    _accuracy->setText(error ? accuracyLine(*error, englishLocalizations(this) != nullptr) : QString());
    _accuracy->setVisible(error.has_value());

    _widthField->setEnabled(!calibrating);
    _lensSwitch->setChecked(_lensCorrection);
    _lensSwitch->setEnabled(!calibrating);
    _calibrate->setEnabled(!calibrating);
    // Needs a stored profile, because a run with reuse but no profile would go on to a full
    // measurement instead of a check.
    _recheck->setEnabled(!calibrating && _engine.storedProfile().has_value());
    // Each test hit is placed through the mapping, so without one the test could count nothing.
    _test->setEnabled(!calibrating && _engine.mapping().has_value());
    _manual->setEnabled(!calibrating);
    _cancel->setVisible(calibrating);
    // The engine drops the advice when a run starts, and the button is also kept hidden until that
    // run is over.
    _lensAdvice->setVisible(!calibrating && _engine.lensCorrectionAdvised());
    // Belongs in refresh because a change of language arrives here too, and the button texts have
    // to follow it.
    showTranslatedLabels({_lensAdvice, _calibrate, _recheck, _test, _manual, _cancel});
}

CameraCalibration::ManualPointPicker CameraCalibrationPanel::picker() {
    // The engine keeps this function for the whole run, which may outlast the panel. The guarded
    // pointer becomes null when the panel is destroyed, where a plain this would dangle.
    return [panel = QPointer<CameraCalibrationPanel>(this)](const ChannelValue::Bytes& snapshot,
                                                            const std::vector<NormalisedPoint>& positions,
                                                            QSize snapshotSize, CameraCalibration::PickerDone done) {
        DialogOverlay* overlay = panel && panel->isVisible() ? dialogOverlayOf(panel) : nullptr;
        // With no visible panel or no overlay to lie on, the engine is answered at once with no
        // points. It then ends the run as interrupted instead of waiting for a dialog that was not
        // opened.
        if (!overlay) return done(std::nullopt);
        // The dialog learns how many points to ask for, not where they lie. The engine pairs click
        // i with position i, so the clicks must come back in the order of positions.
        auto* dialog = new ManualPointsDialog(snapshot, static_cast<int>(positions.size()), snapshotSize);
        // No opener: the engine waits for an answer even when the panel goes meanwhile.
        overlay->open<std::vector<NormalisedPoint>>(
            dialog, nullptr, [done](std::optional<std::vector<NormalisedPoint>> points) { done(std::move(points)); },
            DialogOptions{.dismiss = DialogDismiss::onlyByDialog});
    };
}

void CameraCalibrationPanel::paintEvent(QPaintEvent*) {
    app_theme::paintCard(this, QColor::fromRgba(cardColour), 16);
}

void CameraCalibrationPanel::showEvent(QShowEvent* event) {
    // Shown in a place of its own, it shows its texts in that place's language.
    refresh();
    QFrame::showEvent(event);
}

void CameraCalibrationPanel::changeEvent(QEvent* event) {
    // Other changes pass straight to the base class, which also receives this one.
    if (event->type() == QEvent::LanguageChange) refresh();
    QFrame::changeEvent(event);
}

}  // namespace tarvona
