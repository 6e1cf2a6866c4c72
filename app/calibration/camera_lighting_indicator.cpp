/*
 * Turns the engine's latest lighting reading into a coloured frame, an icon, a verdict line and,
 * when the reading is valid, a details line and perhaps advice. All of it goes through refresh(),
 * which reads the engine afresh and keeps only the verdict and the frame colour. The constructor,
 * two engine signals, a language change, the show event and a periodic scheduler timer lead there.
 * The timer id ties the events together: showEvent sets it, and hideEvent and the destructor clear
 * it through stopRefreshing(). paintEvent draws only the card behind the labels, from the colour
 * that refresh() stored.
 */
#include "app/calibration/camera_lighting_indicator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <chrono>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_health_colours.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/painted_icons.h"

namespace tarvona {

using app_theme::pixelFont;
using camera_health::amber;
using camera_health::grey;

namespace {

constexpr QRgb panelColour = 0xFF101820;
constexpr QRgb red = 0xFFFF6B5E;
constexpr QRgb green = 0xFF91DCA8;
constexpr QRgb detailColour = 0xFFB9C5C9;
constexpr int headerPixels = 11;
constexpr int verdictPixels = 12;
constexpr int detailPixels = 11;
constexpr int iconPixels = 18;
constexpr int informationPixels = 14;
constexpr auto refreshInterval = std::chrono::seconds(1);

struct VerdictLook {
    QRgb colour;
    PaintedIcon icon;
    // The source text in UTF-8; refresh() decodes it with QString::fromUtf8, which its non-ASCII
    // letters need.
    const char* polish;
};

// There is no default label, so a compiler that checks switches over enumerations can point out a
// verdict added later without a look. The good verdict leaves the switch and takes the return
// after it.
VerdictLook lookOf(LightingVerdict verdict) {
    switch (verdict) {
        case LightingVerdict::uncalibrated:
            return {grey, PaintedIcon::question, "Skalibruj obraz, aby rozpocząć pomiar"};
        case LightingVerdict::noReading:
            return {grey, PaintedIcon::question, "Brak aktualnego pomiaru"};
        case LightingVerdict::tooBright:
            return {red, PaintedIcon::warning, "Za jasny obraz — mały zapas dla lasera"};
        case LightingVerdict::brightAreas:
            return {amber, PaintedIcon::warning, "Jasne obszary — ograniczony zapas dla lasera"};
        case LightingVerdict::unsteady:
            return {amber, PaintedIcon::warning, "Wahania jasności lub koloru"};
        case LightingVerdict::good:
            break;
    }
    return {green, PaintedIcon::check, "Zapas jasności prawidłowy"};
}

QLabel* iconLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFixedSize(iconPixels, iconPixels);
    return label;
}

}  // namespace

CameraLightingIndicator::CameraLightingIndicator(QWidget* parent)
    : QFrame(parent), _engine(CameraCalibration::instance()) {
    setObjectName("CameraLightingIndicator");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);

    auto* header = new QHBoxLayout();
    header->setSpacing(6);
    _title = new QLabel(this);
    _title->setTextFormat(Qt::PlainText);
    _title->setFont(pixelFont(_title->font(), headerPixels, QFont::ExtraBold));
    app_theme::setTextColour(_title, grey);
    _information = new QLabel(this);
    _information->setObjectName("lightingInformation");
    _information->setPixmap(paintedIcon(PaintedIcon::info, QColor::fromRgba(grey), informationPixels)
                                .pixmap(informationPixels, informationPixels));
    _information->setCursor(Qt::WhatsThisCursor);
    header->addWidget(_title);
    header->addWidget(_information);
    header->addStretch(1);
    column->addLayout(header);

    auto* verdictRow = new QHBoxLayout();
    verdictRow->setSpacing(8);
    _icon = iconLabel(this);
    _verdictText = new TrText(QString(), this);
    _verdictText->setObjectName("lightingVerdict");
    _verdictText->setFont(pixelFont(_verdictText->font(), verdictPixels, QFont::DemiBold));
    verdictRow->addWidget(_icon, 0, Qt::AlignTop);
    verdictRow->addWidget(_verdictText, 1);
    column->addLayout(verdictRow);

    _details = new QLabel(this);
    _details->setObjectName("lightingDetails");
    _details->setTextFormat(Qt::PlainText);
    _details->setWordWrap(true);
    _details->setFont(pixelFont(_details->font(), detailPixels));
    app_theme::setTextColour(_details, detailColour);
    column->addWidget(_details);
    _advice = new TrText(QString(), this);
    _advice->setObjectName("lightingAdvice");
    _advice->setFont(pixelFont(_advice->font(), detailPixels));
    _advice->setTextColor(QColor::fromRgba(grey));
    column->addWidget(_advice);

    // Either signal may come first, because refresh() takes nothing from them and reads the whole
    // state itself.
    connect(&_engine, &CameraCalibration::changed, this, &CameraLightingIndicator::refresh);
    connect(&_engine, &CameraCalibration::lightingReadingChanged, this, &CameraLightingIndicator::refresh);
    // Has to come after all labels are created, since refresh() writes to them; it gives the panel
    // its texts before any signal or show event.
    refresh();
}

// The timer's callback holds this, so the timer must be cancelled here: the hideEvent override can
// no longer run once destruction has reached the base classes.
CameraLightingIndicator::~CameraLightingIndicator() { stopRefreshing(); }

void CameraLightingIndicator::refresh() {
    const bool mapping = _engine.mapping().has_value();
    // Empty when the reading cannot be used. The scheduler's current time is part of that
    // decision, so a repeated call can change the verdict although no new reading came.
    const auto valid =
        validLightingReading(_engine.lightingReading(), mapping, _engine.calibrating(), _engine.scheduler().now());
    _verdict = lightingVerdict(valid, mapping);
    const VerdictLook look = lookOf(_verdict);
    const QColor colour = QColor::fromRgba(look.colour);

    // _frameColour starts at 0, which no look uses, so the first call stores a colour and asks for
    // a repaint. After that the once-a-second calls repaint the frame only when the colour really
    // changes.
    if (look.colour != _frameColour) {
        _frameColour = look.colour;
        update();
    }
    _title->setText(localizedLiteral(this, QStringLiteral("OBRAZ KAMERY")));
    _information->setToolTip(localizedLiteral(
        this, QStringLiteral("Pomiar projekcji widzianej przez kamerę, nie luksów w pokoju. Uwzględnia światło "
                             "otoczenia, projekcję i automatykę kamery. Zielony oznacza zapas jasności w obecnym "
                             "obrazie, nie gwarancję wykrycia strzałów. Sprawdź laser na jasnym i ciemnym tle.")));
    _icon->setPixmap(paintedIcon(look.icon, colour, iconPixels).pixmap(iconPixels, iconPixels));
    _verdictText->setPolish(QString::fromUtf8(look.polish));
    _verdictText->setTextColor(colour);

    _details->setVisible(valid.has_value());
    _advice->setVisible(valid && _verdict != LightingVerdict::good);
    // Both lines are hidden by now, so their old texts may stay in place. The return also guards
    // the dereferences of valid below.
    if (!valid) return;
    // The fraction becomes a percentage with one decimal: 0.034 is shown as "3.4%".
    _details->setText(localizedLiteral(this, QStringLiteral("Bardzo jasne obszary")) + QStringLiteral(": ") +
                      QString::number(valid->clippedFraction * 100, 'f', 1) + QStringLiteral("% • ") +
                      localizedLiteral(this, unsteadyPicture(*valid) ? QStringLiteral("obraz niestabilny")
                                                                      : QStringLiteral("małe wahania")));
    // Too much light is tested first, so a picture that is both too bright and unsteady gets the
    // advice about light. With a good verdict a text is set as well, but the label stays hidden.
    _advice->setPolish(tooMuchLight(*valid)
                           ? QStringLiteral("Ogranicz światło padające na ekran lub zmniejsz jasność sceny.")
                           : QStringLiteral("Poczekaj na ustabilizowanie kamery i sprawdź zmienne źródła światła."));
}

void CameraLightingIndicator::paintEvent(QPaintEvent*) {
    QColor border = QColor::fromRgba(_frameColour);
    border.setAlphaF(0.5);
    app_theme::paintCard(this, QColor::fromRgba(panelColour), 12, border);
}

void CameraLightingIndicator::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // _refreshTimer holds a single id, so a timer left from an earlier show event is cancelled
    // before its id is overwritten; otherwise it could no longer be stopped.
    stopRefreshing();
    // Started only while shown: a hidden indicator leaves nothing running.
    _refreshTimer = _engine.scheduler().periodic(refreshInterval, [this] {
        // A tick that comes after the indicator left the screen does nothing.
        if (isVisible()) refresh();
    });
    // Brings the panel up to date at once, since no ticks refreshed it while it was hidden.
    refresh();
}

void CameraLightingIndicator::hideEvent(QHideEvent* event) {
    stopRefreshing();
    QFrame::hideEvent(event);
}

void CameraLightingIndicator::stopRefreshing() {
    // An id of 0 means that no timer runs, so repeated calls are harmless, as when hideEvent is
    // followed by the destructor.
    if (_refreshTimer != 0) _engine.scheduler().cancel(_refreshTimer);
    _refreshTimer = 0;
}

void CameraLightingIndicator::changeEvent(QEvent* event) {
    // The title, tooltip and details are translated at the moment they are set, so they keep the
    // old language until refresh() sets them again.
    if (event->type() == QEvent::LanguageChange) refresh();
    QFrame::changeEvent(event);
}

}  // namespace tarvona
